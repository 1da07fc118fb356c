#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/save_store.hpp"

namespace brickfall::server {

/// Whether the store answers, asked of it every second on a thread of its own, so that the
/// readiness probe (/v1/ready) answers at once from the last answer instead of queueing behind
/// requests that wait for a database that has gone. Ready while the last check succeeded and
/// is recent: a check that hangs (a database cut off) makes it unready within kFresh.
class ReadinessMonitor {
 public:
  using Clock = std::chrono::steady_clock;

  /// Checks once before it returns (the store was just opened, so it usually answers).
  explicit ReadinessMonitor(SaveStore& store);
  ~ReadinessMonitor();
  ReadinessMonitor(const ReadinessMonitor&) = delete;
  ReadinessMonitor& operator=(const ReadinessMonitor&) = delete;

  bool Ready() const;

 private:
  static constexpr auto kInterval = std::chrono::seconds(1);
  static constexpr auto kFresh = std::chrono::seconds(3);

  void Check();
  void Run();

  SaveStore& store_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool lastOk_ = false;
  Clock::time_point lastSuccess_{};
  std::thread thread_;
};

}  // namespace brickfall::server
