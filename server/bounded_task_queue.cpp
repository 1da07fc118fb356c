/*
 * Runs jobs on a fixed set of threads fed by a bounded queue, with one mutex guarding the jobs and
 * the stopping flag.
 */
#include "server/bounded_task_queue.hpp"

namespace brickfall::server {

BoundedTaskQueue::BoundedTaskQueue(std::size_t workers, std::size_t capacity,
                                   std::function<void()> afterJob)
    : capacity_(capacity), afterJob_(std::move(afterJob)) {
  workers_.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

BoundedTaskQueue::~BoundedTaskQueue() {
  shutdown();
}

void BoundedTaskQueue::enqueue(std::function<void()> fn) {
  std::unique_lock lock(mutex_);
  // Stopping also ends this wait, or an accepting thread blocked on a full queue would never
  // return; the job is then queued beyond the capacity.
  taken_.wait(lock, [&] { return jobs_.size() < capacity_ || stopping_; });
  jobs_.push_back(std::move(fn));
  queued_.notify_one();
}

void BoundedTaskQueue::shutdown() {
  {
    std::lock_guard lock(mutex_);
    // Lets the destructor follow an explicit shutdown without joining twice.
    if (stopping_ && workers_.empty()) return;
    stopping_ = true;
  }
  queued_.notify_all();
  taken_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void BoundedTaskQueue::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
      if (jobs_.empty()) return;  // stopping, and nothing left to serve
      job = std::move(jobs_.front());
      jobs_.pop_front();
      taken_.notify_one();
    }
    // Run with the mutex released, so other workers can take jobs meanwhile.
    job();
    if (afterJob_) afterJob_();
  }
}

}  // namespace brickfall::server
