/*
 * Counts the calls of a service and tells the caller which ones to fail; one mutex guards the
 * settings and counters.
 */
#include "fault_trigger.h"

namespace testhost {

void FaultTrigger::arm(int nth, bool andAfter) {
    std::lock_guard<std::mutex> lock(mutex_);
    nth_ = nth > 0 ? nth : 0;
    andAfter_ = andAfter;
    calls_ = 0;
    trips_ = 0;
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
    std::lock_guard<std::mutex> lock(mutex_);
    // Calls are counted even while disarmed.
    ++calls_;
    if (nth_ == 0) return false;
    // arm(3) fails call 3 alone; arm(3, true) passes calls 1 and 2, then fails 3, 4 and so on.
    const bool fail = calls_ == nth_ || (andAfter_ && calls_ > nth_);
    if (fail) ++trips_;
    return fail;
}

bool FaultTrigger::armed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return nth_ != 0;
}

PF_Err FaultTrigger::error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

int FaultTrigger::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

int FaultTrigger::trips() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return trips_;
}

}  // namespace testhost
