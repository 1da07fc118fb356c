#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brickfall::server {

/// The server's request threads: a fixed number of workers and a queue of at most `capacity`
/// accepted connections. When the queue is full the accepting thread waits, so further clients
/// wait in the kernel's listen backlog instead of taking memory or threads; a slow client holds
/// one worker at most for the read and write timeouts.
class BoundedTaskQueue : public httplib::TaskQueue {
 public:
  /// `afterJob` runs on the worker after each job (one connection, from accept to close).
  BoundedTaskQueue(std::size_t workers, std::size_t capacity, std::function<void()> afterJob = {});
  ~BoundedTaskQueue() override;

  /// Called by the accepting thread for each connection; waits while the queue is full.
  void enqueue(std::function<void()> fn) override;
  /// Called when the server stops listening: runs what is queued, then joins the workers.
  void shutdown() override;

 private:
  void Work();

  std::size_t capacity_;
  std::function<void()> afterJob_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable queued_;  ///< a job arrived, or stopping
  std::condition_variable taken_;   ///< room in the queue
  std::vector<std::thread> workers_;
};

}  // namespace brickfall::server
