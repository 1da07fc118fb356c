#pragma once

#include "common/time_handler.hpp"

namespace brickfall {

class PowerUp;

/// Fast forward: time runs kTimeScale times as fast and a wide second paddle rises above the
/// paddle, while the spawner and the hold-to-speed button rest. It lasts kSeconds of game time
/// at time scale 1, times the time scale in force once it has started.
class FastForwardEffect {
 public:
  static constexpr float kSeconds = 6;
  static constexpr float kTimeScale = TimeHandler::kFastForwardTimeScale;
  /// Heights above the paddle of the wide paddle and of the lowest ball, world units.
  static constexpr float kWidePaddleRise = 0.4f;
  static constexpr float kBallLift = 0.7f;

  /// Adds a pickup and, when it is not running, starts it; `capsule` ends it.
  static void Start(PowerUp& capsule);
  /// Takes one pickup off; the last one brings time back to normal and removes the wide paddle.
  static void End(PowerUp& capsule);
};

}  // namespace brickfall
