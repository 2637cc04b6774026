/*
 * Records progress and abort calls and decides when to answer with a cancel. One mutex guards all
 * the state, and readers get copies. Once a progress call has cancelled, abort() also answers
 * cancel until clear() is called.
 */
#include "progress_log.h"

namespace testhost {

std::vector<ProgressReport> ProgressLog::reports() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reports_;
}

int ProgressLog::abortCalls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return abortCalls_;
}

// Emptying reports_ also restarts the call numbering that cancelAfter is compared with. The
// observer stays set.
void ProgressLog::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.clear();
    abortCalls_ = 0;
    cancelled_ = false;
}

void ProgressLog::setObserver(std::function<void(A_long, A_long)> observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

PF_Err ProgressLog::progress(A_long current, A_long total, int cancelAfter) {
    std::function<void(A_long, A_long)> observer;
    PF_Err answer = PF_Err_NONE;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const int call = static_cast<int>(reports_.size()) + 1;
        // With cancelAfter 3, calls 1 and 2 go on and call 3 and later ones cancel; 0 or less
        // cancels none.
        if (cancelAfter > 0 && call >= cancelAfter) {
            answer = PF_Interrupt_CANCEL;
            cancelled_ = true;
        }
        reports_.push_back({current, total, answer});
        observer = observer_;
    }
    // Runs on a copy, outside the lock, so the observer may call back into this log without
    // deadlocking.
    if (observer) observer(current, total);
    return answer;
}

PF_Err ProgressLog::abort(bool cancel) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++abortCalls_;
    return cancel || cancelled_ ? PF_Interrupt_CANCEL : PF_Err_NONE;
}

bool ProgressLog::cancelled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cancelled_;
}

}  // namespace testhost
