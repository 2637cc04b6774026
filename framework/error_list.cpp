// Per-command error lists, bound to threads.
#include "framework/error_list.h"

namespace framework {

namespace {
// Null at first on each thread, so pushError on a worker thread records nothing until an
// ErrorListScope binds a list there.
thread_local ErrorList* tCurrent = nullptr;
}  // namespace

void ErrorList::push(PF_Err code) noexcept {
    if (code == PF_Err_NONE) return;
    // The atomic increment gives concurrent pushes different slots; with 256 entries held, the
    // next push gets slot 256, takes its increment back and stores nothing.
    const int slot = count_.fetch_add(1, std::memory_order_acq_rel);
    if (slot >= kCapacity) {
        count_.fetch_sub(1, std::memory_order_acq_rel);
        return;
    }
    codes_[slot].store(code, std::memory_order_release);
}

void ErrorList::clear() noexcept {
    count_.store(0, std::memory_order_release);
}

bool ErrorList::empty() const noexcept {
    return count_.load(std::memory_order_acquire) == 0;
}

int ErrorList::copy(PF_Err* destination) const noexcept {
    int n = count_.load(std::memory_order_acquire);
    // A push beyond the capacity raises count_ briefly before undoing it, so 257 can be read here.
    if (n > kCapacity) n = kCapacity;
    if (destination) {
        for (int i = 0; i < n; ++i)
            destination[i] = codes_[i].load(std::memory_order_acquire);
    }
    return n;
}

ErrorList* currentErrorList() noexcept {
    return tCurrent;
}

ErrorListScope::ErrorListScope(ErrorList* list) noexcept : previous_(tCurrent) {
    tCurrent = list;
}

ErrorListScope::~ErrorListScope() {
    // Scopes on one thread must end in reverse order, so that an outer scope gets its own list
    // back.
    tCurrent = previous_;
}

void pushError(PF_Err code) noexcept {
    if (tCurrent) tCurrent->push(code);
}

void clearErrors() noexcept {
    if (tCurrent) tCurrent->clear();
}

bool hasErrors() noexcept {
    return tCurrent && !tCurrent->empty();
}

// No size is passed, so destination needs room for kCapacity codes.
int copyErrors(PF_Err* destination) noexcept {
    return tCurrent ? tCurrent->copy(destination) : 0;
}

}  // namespace framework
