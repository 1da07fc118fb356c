#pragma once

namespace brickfall {

class PowerUp;

/// Bomb balls: every ball in play becomes a bomb (its next hit blasts the bricks around it) for
/// kSeconds of game time. It puts out a running fireball.
class BombEffect {
 public:
  /// Duration, seconds of game time.
  static constexpr float kSeconds = 8;

  /// Adds a pickup and turns the balls into bombs; `capsule` ends it after kSeconds.
  static void Start(PowerUp& capsule);
  /// Takes one pickup off; the last one turns the bombs back into balls.
  static void End(PowerUp& capsule);
};

}  // namespace brickfall
