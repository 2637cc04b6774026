#include "fault_trigger.h"

namespace testhost {

void FaultTrigger::arm(int nth, bool andAfter) {
    std::lock_guard<std::mutex> lock(mutex_);
    andAfter_ = andAfter;
    calls_.store(0, std::memory_order_relaxed);
    trips_ = 0;
    nth_.store(nth > 0 ? nth : 0, std::memory_order_release);
}

void FaultTrigger::armWith(int nth, PF_Err error, bool andAfter) {
    {
        // The inner scope releases the lock before arm() takes the same non-recursive mutex;
        // otherwise the thread would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = error;
    }
    arm(nth, andAfter);
}

void FaultTrigger::disarm() {
    arm(0);
}

bool FaultTrigger::trip() {
    // Unarmed: only counted, without the lock, so a per-pixel service does not
    // serialise the host's threads.
    if (nth_.load(std::memory_order_acquire) == 0) {
        calls_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    const int call = calls_.fetch_add(1, std::memory_order_relaxed) + 1;
    const int nth = nth_.load(std::memory_order_relaxed);
    if (nth == 0) return false;
    const bool fail = call == nth || (andAfter_ && call > nth);
    if (fail) ++trips_;
    return fail;
}

bool FaultTrigger::armed() const {
    return nth_.load(std::memory_order_acquire) != 0;
}

PF_Err FaultTrigger::error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

int FaultTrigger::calls() const {
    return calls_.load(std::memory_order_relaxed);
}

int FaultTrigger::trips() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return trips_;
}

}  // namespace testhost
