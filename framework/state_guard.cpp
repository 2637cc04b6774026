// One reader/writer lock and each thread's own hold of it.
#include "framework/state_guard.h"

#include <shared_mutex>

namespace framework {

namespace {

enum class Hold { none, shared, exclusive };

std::shared_mutex gGuard;
thread_local Hold tHold = Hold::none;

}  // namespace

SharedStateLock::SharedStateLock() : locked_(tHold == Hold::none) {
    if (!locked_) return;
    gGuard.lock_shared();
    tHold = Hold::shared;
}

SharedStateLock::~SharedStateLock() {
    if (!locked_) return;
    tHold = Hold::none;
    gGuard.unlock_shared();
}

ExclusiveStateLock::ExclusiveStateLock() : locked_(tHold == Hold::none) {
    if (!locked_) return;
    gGuard.lock();
    tHold = Hold::exclusive;
}

ExclusiveStateLock::~ExclusiveStateLock() {
    if (!locked_) return;
    tHold = Hold::none;
    gGuard.unlock();
}

bool ExclusiveStateLock::exclusive() const noexcept {
    return tHold == Hold::exclusive;
}

}  // namespace framework
