#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace brickfall::server {

/// Token buckets by key (an address, an account): each key may make `perMinute` requests in a
/// burst and then one every 60 / `perMinute` seconds. Safe to use from many threads.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  /// `perMinute` of 0 turns the limit off.
  explicit RateLimiter(int perMinute);

  /// Takes one request from `key`'s bucket at `now`. 0 when the request may go ahead, otherwise
  /// the whole seconds (at least 1) after which it may try again; the refused request costs
  /// nothing.
  int Take(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point updated;
  };

  /// Drops the buckets that have filled up again, so that memory follows the keys seen lately.
  void Prune(Clock::time_point now);

  double capacity_;
  double perSecond_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastPrune_{};
};

}  // namespace brickfall::server
