// One reader/writer lock and each thread's own hold of it.
#include "framework/state_guard.h"

#include <condition_variable>
#include <mutex>

namespace framework {

namespace {

enum class Hold { none, shared, exclusive };

// A reader/writer lock on a mutex and a condition variable. The run-time's
// std::shared_mutex of the Windows build (the threads library's rwlock) lets
// two exclusive holders overlap under contention, so it is not used.
class ReaderWriterLock {
  public:
    void lock_shared() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !writer_; });
        ++readers_;
    }
    void unlock_shared() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (--readers_ == 0) changed_.notify_all();
    }
    void lock() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !writer_ && readers_ == 0; });
        writer_ = true;
    }
    void unlock() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            writer_ = false;
        }
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int readers_ = 0;
    bool writer_ = false;
};

ReaderWriterLock gGuard;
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
