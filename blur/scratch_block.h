// The scratch memory of one pass call: a column copy or line buffers,
// allocated without a throw at the start of the call and freed before it
// returns. A call whose block cannot be had writes nothing and returns
// PF_Err_OUT_OF_MEMORY.
#pragma once

#include <cstddef>

namespace blur {

// Where scratch blocks come from: ::operator new(n, std::nothrow) and
// ::operator delete, unless a test swaps them (to fail the Nth allocation).
struct ScratchHooks {
    void* (*allocate)(std::size_t bytes) noexcept;
    void (*release)(void* block) noexcept;
};

// Installs hooks and returns the previous ones. Not for use while a pass runs.
ScratchHooks setScratchHooks(ScratchHooks hooks) noexcept;

class ScratchBlock {
  public:
    // bytes 0 allocates nothing and counts as had.
    explicit ScratchBlock(std::size_t bytes) noexcept;
    ~ScratchBlock();
    ScratchBlock(const ScratchBlock&) = delete;
    ScratchBlock& operator=(const ScratchBlock&) = delete;

    bool failed() const noexcept { return failed_; }
    unsigned char* get() const noexcept { return static_cast<unsigned char*>(block_); }

  private:
    void* block_ = nullptr;
    void (*release_)(void*) noexcept = nullptr;  // the hooks' release at allocation
    bool failed_ = false;
};

}  // namespace blur
