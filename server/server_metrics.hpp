#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

namespace brickfall::server {

/// What an operator watches, counted as the server runs and shown in the Prometheus text format
/// on --metrics-listen: requests by route, method and status, their latency by route, store
/// errors, open and refused connections. Safe to use from every thread.
class ServerMetrics {
 public:
  using Duration = std::chrono::steady_clock::duration;

  /// A request answered: its route template (RouteTemplate()), method, status, and the time
  /// from its first byte to the end of its answer (none when its head could not be read).
  void CountRequest(const std::string& route, const std::string& method, int status,
                    std::optional<Duration> took);
  /// The store could not serve a request (answered 503).
  void CountStoreError() { storeErrors_.fetch_add(1, std::memory_order_relaxed); }
  /// A fault of ours (answered 500).
  void CountInternalError() { internalErrors_.fetch_add(1, std::memory_order_relaxed); }
  void ConnectionOpened() { open_.fetch_add(1, std::memory_order_relaxed); }
  void ConnectionClosed() { open_.fetch_sub(1, std::memory_order_relaxed); }
  /// A connection refused at once: its address held too many ("per-address"), or the server
  /// did ("total").
  void CountRefusedConnection(bool perAddress);

  /// Everything, in the text format. `sqliteLogBytes`: the SQLite store's log file, when the
  /// store is one.
  std::string Render(std::optional<std::int64_t> sqliteLogBytes) const;

 private:
  /// Upper bounds of the latency buckets, in seconds.
  static constexpr std::array<double, 13> kBuckets = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1,
                                                      0.25,  0.5,    1,     2.5,  5,     10};
  struct Latency {
    std::array<std::uint64_t, kBuckets.size()> buckets{};  ///< not cumulative
    std::uint64_t count = 0;
    double seconds = 0;
  };

  mutable std::mutex mutex_;
  std::map<std::tuple<std::string, std::string, int>, std::uint64_t> requests_;
  std::map<std::string, Latency> latency_;
  std::atomic<std::uint64_t> storeErrors_{0};
  std::atomic<std::uint64_t> internalErrors_{0};
  std::atomic<std::int64_t> open_{0};
  std::atomic<std::uint64_t> refusedPerAddress_{0};
  std::atomic<std::uint64_t> refusedTotal_{0};
};

}  // namespace brickfall::server
