// Pending host error codes of one command: failures that happened where no
// error code could be returned (memory exhausted inside a host callback).
//
// Every command has its own list, bound to the thread that runs the command,
// so no command clears or reports another's failure. Host worker threads that
// run a command's iterate_generic callbacks bind the same list for the call
// (ErrorListScope), so a push from any thread reaches the command that started
// the work. A list has a fixed capacity: a push never allocates, and pushes
// from several threads at once do not race.
#pragma once

#include <atomic>

#include "host_api.h"

namespace framework {

class ErrorList {
  public:
    static constexpr int kCapacity = 256;

    // Appends code (0 is ignored); a push beyond the capacity is dropped, the
    // first entries are the ones reported.
    void push(PF_Err code) noexcept;
    void clear() noexcept;
    bool empty() const noexcept;
    // Copies the entries into destination (when not null); returns their count.
    int copy(PF_Err* destination) const noexcept;

  private:
    std::atomic<int> count_{0};
    std::atomic<PF_Err> codes_[kCapacity] = {};
};

// The list bound to the calling thread, or null outside a command.
ErrorList* currentErrorList() noexcept;

// Binds a list to the calling thread for the scope (null unbinds), restoring
// the previous binding at its end.
class ErrorListScope {
  public:
    explicit ErrorListScope(ErrorList* list) noexcept;
    ~ErrorListScope();
    ErrorListScope(const ErrorListScope&) = delete;
    ErrorListScope& operator=(const ErrorListScope&) = delete;

  private:
    ErrorList* previous_;
};

// The command-facing functions, on the calling thread's list (each does
// nothing, or answers empty, without one).
void pushError(PF_Err code) noexcept;
void clearErrors() noexcept;
bool hasErrors() noexcept;
int copyErrors(PF_Err* destination) noexcept;

}  // namespace framework
