#pragma once

namespace brickfall {

class PowerUp;

/// Fireballs: the balls burn and pass through the bricks they break (the bricks turn into
/// triggers) for kSeconds of game time. It defuses running bomb balls.
class FireballEffect {
 public:
  /// Duration, seconds of game time.
  static constexpr float kSeconds = 15;

  /// Adds a pickup and sets the balls on fire; `capsule` ends it after kSeconds.
  static void Start(PowerUp& capsule);
  /// Takes one pickup off; the last one puts the fire out.
  static void End(PowerUp& capsule);
};

}  // namespace brickfall
