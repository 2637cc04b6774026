#include "thread_pool.h"

namespace testhost {

ThreadPool::ThreadPool(int threads) : threads_(threads < 1 ? 1 : threads) {
    for (int t = 1; t < threads_; ++t)
        workers_.emplace_back([this, t] { workerLoop(t); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& w : workers_)
        w.join();
}

void ThreadPool::run(int count, const std::function<void(int, int)>& job) {
    if (count <= 0) return;
    std::lock_guard<std::mutex> runLock(runMutex_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    work(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return finished_ == count_; });
    job_ = nullptr;
}

// Claims indices of the current run until none are left. Claims and the
// job pointer are read under the lock, so a worker that wakes late never
// runs a finished run's job.
void ThreadPool::work(int threadIndex) {
    for (;;) {
        int i;
        const std::function<void(int, int)>* job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!job_ || next_ >= count_) return;
            i = next_++;
            job = job_;
        }
        (*job)(threadIndex, i);
        std::lock_guard<std::mutex> lock(mutex_);
        if (++finished_ == count_) done_.notify_all();
    }
}

void ThreadPool::workerLoop(int threadIndex) {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        work(threadIndex);
    }
}

}  // namespace testhost
