// What the module reported through progress and abort.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "host_types.h"

namespace testhost {

struct ProgressReport {
    A_long current;
    A_long total;
    PF_Err answer;  // what the host answered (PF_Interrupt_CANCEL once cancelled)
};

class ProgressLog {
  public:
    std::vector<ProgressReport> reports() const;
    int abortCalls() const;
    void clear();

    // Called for every progress report, on the module's thread (fxrun's
    // progress line). Set before the render starts.
    void setObserver(std::function<void(A_long current, A_long total)> observer);

    // Called by the host callbacks: records and returns the answer.
    PF_Err progress(A_long current, A_long total, int cancelAfter);
    PF_Err abort(bool cancel);
    bool cancelled() const;  // a progress call has answered PF_Interrupt_CANCEL

  private:
    mutable std::mutex mutex_;
    std::vector<ProgressReport> reports_;
    std::function<void(A_long, A_long)> observer_;
    int abortCalls_ = 0;
    bool cancelled_ = false;
};

}  // namespace testhost
