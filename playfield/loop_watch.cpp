/*
 * Remembers recent contacts by place and heading, and reports a loop when one recurs after a long
 * enough time without a broken brick or a recent nudge.
 */
#include "playfield/loop_watch.hpp"

#include <cmath>

namespace brickfall {

namespace {

/// The difference of two headings, degrees, from 0 to 180.
float HeadingDifference(float a, float b) {
  float difference = std::fabs(a - b);
  return difference > 180 ? 360 - difference : difference;
}

}  // namespace

bool LoopWatch::Contact(engine::Vec2 position, engine::Vec2 velocity, double time, int broken) {
  if (!started_ || broken != broken_) {
    // A broken brick (or the first contact) starts a new stretch.
    started_ = true;
    broken_ = broken;
    quietSince_ = time;
    seen_.clear();
    next_ = 0;
  }
  const Seen now{position, std::atan2(velocity.y, velocity.x) * engine::kDegreesPerRadian};
  bool repeated = false;
  // The search runs before the new contact is stored, which would otherwise match itself.
  for (const Seen& before : seen_) {
    if ((before.position - now.position).Length() <= kSamePlace &&
        HeadingDifference(before.heading, now.heading) <= kSameHeading) {
      repeated = true;
      break;
    }
  }
  if (seen_.size() < kRemembered) {
    seen_.push_back(now);
  } else {
    // Once the list is full, next_ points at the oldest entry.
    seen_[next_] = now;
    next_ = (next_ + 1) % kRemembered;
  }
  const bool quiet = time - quietSince_ >= kQuietSeconds;
  const bool rested = !nudged_ || time - nudgedAt_ >= kNudgeGapSeconds;
  return repeated && quiet && rested;
}

void LoopWatch::Nudged(double time) {
  nudged_ = true;
  nudgedAt_ = time;
  // quietSince_ is kept: another nudge needs a fresh repeat and the gap, not a new quiet stretch.
  seen_.clear();
  next_ = 0;
}

}  // namespace brickfall
