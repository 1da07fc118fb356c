/*
 * Passes jobs from TryPost to a fixed set of threads through a bounded queue guarded by mutex_.
 * Stop refuses new jobs, lets Work empty the queue and joins the threads.
 */
#include "server/request_workers.hpp"

namespace brickfall::server {

RequestWorkers::RequestWorkers(std::size_t threads, std::size_t capacity) : capacity_(capacity) {
  workers_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

RequestWorkers::~RequestWorkers() {
  Stop();
}

bool RequestWorkers::TryPost(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || jobs_.size() >= capacity_) return false;
    jobs_.push_back(std::move(job));
  }
  queued_.notify_one();
  return true;
}

void RequestWorkers::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Already stopped, as when the destructor follows an explicit Stop.
    if (stopping_ && workers_.empty()) return;
    stopping_ = true;
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void RequestWorkers::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
      if (jobs_.empty()) return;  // stopping, and nothing left to run
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run without the lock, so other workers can go on. An exception leaving a job would end the
    // process.
    job();
  }
}

}  // namespace brickfall::server
