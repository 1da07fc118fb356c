/*
 * Checks the arithmetic of RateLimiter::Take, which returns 0 for an allowed request or else the
 * seconds to wait; the refill tests pass in made-up times, so none has to sleep.
 */
#include "server/rate_limiter.hpp"

#include <gtest/gtest.h>

namespace brickfall::server {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiterTest, AllowsABurstThenOneRequestPerShare) {
  RateLimiter limiter(6);  // a burst of 6, then one every 10 s
  const auto t0 = RateLimiter::Clock::time_point{} + 1000s;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(limiter.Take("a", t0), 0) << i;
  EXPECT_EQ(limiter.Take("a", t0), 10);
  // Four of the ten seconds have passed, so 6 remain.
  EXPECT_EQ(limiter.Take("a", t0 + 4s), 6);  // a refusal costs nothing
  EXPECT_EQ(limiter.Take("a", t0 + 10s), 0);
  EXPECT_EQ(limiter.Take("a", t0 + 10s), 10);
  EXPECT_EQ(limiter.Take("b", t0), 0);  // keys are apart
}

TEST(RateLimiterTest, RefillsUpToTheBurstOnly) {
  RateLimiter limiter(2);
  const auto t0 = RateLimiter::Clock::time_point{} + 1000s;
  EXPECT_EQ(limiter.Take("a", t0), 0);
  // An hour at one request per 30 s would earn 120, but only 2 pass.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(limiter.Take("a", t0 + 3600s), 0) << i;
  EXPECT_GT(limiter.Take("a", t0 + 3600s), 0);
}

TEST(RateLimiterTest, ZeroIsNoLimit) {
  RateLimiter limiter(0);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(limiter.Take("a"), 0);
}

}  // namespace
}  // namespace brickfall::server
