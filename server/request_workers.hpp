#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brickfall::server {

/// The request threads: a fixed number of workers that run requests through to the store, and
/// a queue of at most `capacity` requests waiting for one. The I/O threads never wait for them:
/// a request that finds the queue full is refused at once.
class RequestWorkers {
 public:
  RequestWorkers(std::size_t threads, std::size_t capacity);
  /// Stop().
  ~RequestWorkers();
  RequestWorkers(const RequestWorkers&) = delete;
  RequestWorkers& operator=(const RequestWorkers&) = delete;

  /// Queues `job`; false when the queue is full or the workers have stopped.
  bool TryPost(std::function<void()> job);
  /// Runs what is queued, then joins the workers.
  void Stop();

 private:
  void Work();

  std::size_t capacity_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable queued_;  ///< a job arrived, or stopping
  std::vector<std::thread> workers_;
};

}  // namespace brickfall::server
