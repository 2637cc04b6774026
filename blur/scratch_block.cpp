// Scratch blocks of the pass calls.
#include "blur/scratch_block.h"

#include <new>

namespace blur {

namespace {

void* allocateNothrow(std::size_t bytes) noexcept {
    return ::operator new(bytes, std::nothrow);
}

void releaseBlock(void* block) noexcept {
    ::operator delete(block);
}

ScratchHooks gHooks{&allocateNothrow, &releaseBlock};

}  // namespace

ScratchHooks setScratchHooks(ScratchHooks hooks) noexcept {
    const ScratchHooks previous = gHooks;
    gHooks = hooks;
    return previous;
}

ScratchBlock::ScratchBlock(std::size_t bytes) noexcept {
    if (bytes == 0) return;
    block_ = gHooks.allocate(bytes);
    // Kept with the block, so that hooks swapped during its lifetime cannot pair it with another
    // allocator's release.
    release_ = gHooks.release;
    failed_ = block_ == nullptr;
}

ScratchBlock::~ScratchBlock() {
    // After a request for 0 bytes release_ is null as well, so this check also prevents a call
    // through a null pointer.
    if (block_) release_(block_);
}

}  // namespace blur
