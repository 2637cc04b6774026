// Holds a number of threads until all of them have arrived, so that they
// start their work together. A mutex and a condition variable with a
// predicate: the mingw build's std::latch (atomic wait without a futex) can
// lose the last wake-up and leave a thread waiting for ever.
#pragma once

#include <condition_variable>
#include <mutex>

namespace testcommon {

class StartGate {
  public:
    explicit StartGate(int count) : waiting_(count) {}

    void arriveAndWait() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (--waiting_ <= 0) {
            lock.unlock();
            open_.notify_all();
            return;
        }
        open_.wait(lock, [this] { return waiting_ <= 0; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable open_;
    int waiting_;
};

}  // namespace testcommon
