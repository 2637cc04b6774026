// A fixed pool of worker threads for iterate_generic. run() hands out the
// indices 0..count-1, each exactly once, to the workers and the calling
// thread, and returns when all are done.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace testhost {

class ThreadPool {
  public:
    // threads >= 1: the calling thread plus threads - 1 workers.
    explicit ThreadPool(int threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    int threads() const { return threads_; }

    // Calls job(threadIndex, i) for every i in 0..count-1; threadIndex is
    // below threads(). One run at a time: concurrent calls are serialised.
    void run(int count, const std::function<void(int threadIndex, int i)>& job);

  private:
    void workerLoop(int threadIndex);
    void work(int threadIndex);

    const int threads_;
    std::vector<std::thread> workers_;
    std::mutex runMutex_;  // one run at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int, int)>* job_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    int finished_ = 0;
    unsigned generation_ = 0;
    bool stop_ = false;
};

}  // namespace testhost
