#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"

namespace brickfall {

/// Tells when a ball goes round the same loop while nothing breaks. It keeps the ball's
/// contacts (where it bounced and which way it went on) since the last brick broke, and says a
/// nudge is due when, after a long stretch without a broken brick, a contact repeats one of
/// them: the same place, the same way. Plain logic, fed by the ball's behaviour.
class LoopWatch {
 public:
  /// Seconds of game time without a broken brick before a repeated path counts.
  static constexpr double kQuietSeconds = 12;
  /// Least seconds of game time between two nudges of one ball.
  static constexpr double kNudgeGapSeconds = 4;
  /// Contacts this close (world units) and this close in heading (degrees) are the same.
  static constexpr float kSamePlace = 0.5f;
  static constexpr float kSameHeading = 5;
  /// Contacts remembered; the oldest go first.
  static constexpr std::size_t kRemembered = 64;

  /// A contact of the ball at `position` leaving along `velocity`, at `time` seconds of game
  /// time, with `broken` bricks broken so far in the level. True when the ball should be
  /// nudged now.
  bool Contact(engine::Vec2 position, engine::Vec2 velocity, double time, int broken);
  /// The ball was nudged at `time`: the loop it was on is forgotten.
  void Nudged(double time);

 private:
  struct Seen {
    engine::Vec2 position;
    /// Degrees, from atan2.
    float heading = 0;
  };

  std::vector<Seen> seen_;
  std::size_t next_ = 0;
  bool started_ = false;
  int broken_ = 0;
  double quietSince_ = 0;
  double nudgedAt_ = 0;
  bool nudged_ = false;
};

}  // namespace brickfall
