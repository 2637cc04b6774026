#include "fault_trigger.h"

namespace testhost {

void FaultTrigger::arm(int nth, bool andAfter) {
    std::lock_guard<std::mutex> lock(mutex_);
    andAfter_ = andAfter;
    calls_ = 0;
    trips_ = 0;
    nth_.store(nth > 0 ? nth : 0, std::memory_order_release);
}

void FaultTrigger::armWith(int nth, PF_Err error, bool andAfter) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = error;
    }
    arm(nth, andAfter);
}

void FaultTrigger::disarm() {
    arm(0);
}

bool FaultTrigger::trip() {
    if (nth_.load(std::memory_order_acquire) == 0) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    const int nth = nth_.load(std::memory_order_relaxed);
    if (nth == 0) return false;
    ++calls_;
    const bool fail = calls_ == nth || (andAfter_ && calls_ > nth);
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
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

int FaultTrigger::trips() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return trips_;
}

}  // namespace testhost
