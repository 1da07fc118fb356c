#include "server/rate_limiter.hpp"

#include <algorithm>
#include <cmath>

namespace brickfall::server {

namespace {

// How often full buckets are dropped, and how many buckets make a prune happen sooner (but never
// more than once a second, so that a flood of new keys cannot make every request scan them all).
constexpr auto kPruneInterval = std::chrono::seconds(60);
constexpr auto kBusyPruneInterval = std::chrono::seconds(1);
constexpr std::size_t kPruneAtBuckets = 100000;

}  // namespace

RateLimiter::RateLimiter(int perMinute) : capacity_(perMinute), perSecond_(perMinute / 60.0) {}

int RateLimiter::Take(const std::string& key, Clock::time_point now) {
  if (capacity_ <= 0) return 0;
  std::lock_guard lock(mutex_);
  auto sincePrune = now - lastPrune_;
  if (sincePrune > kPruneInterval ||
      (buckets_.size() >= kPruneAtBuckets && sincePrune > kBusyPruneInterval)) {
    Prune(now);
  }
  auto [it, added] = buckets_.try_emplace(key, Bucket{capacity_, now});
  Bucket& bucket = it->second;
  if (!added) {
    double seconds = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.tokens = std::min(capacity_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
    bucket.updated = std::max(bucket.updated, now);
  }
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return 0;
  }
  return std::max(1, static_cast<int>(std::ceil((1 - bucket.tokens) / perSecond_)));
}

void RateLimiter::Prune(Clock::time_point now) {
  lastPrune_ = now;
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    double seconds = std::chrono::duration<double>(now - it->second.updated).count();
    if (it->second.tokens + seconds * perSecond_ >= capacity_) {
      it = buckets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace brickfall::server
