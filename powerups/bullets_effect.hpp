#pragma once

namespace brickfall {

class PowerUp;

/// The paddle gun: the paddle's gun (BulletsPU, on the paddle's "bulletsPU" object) fires for
/// kSeconds of game time.
class BulletsEffect {
 public:
  /// Duration, seconds of game time.
  static constexpr float kSeconds = 6;

  /// Adds a pickup and switches the gun on; `capsule` ends it after kSeconds.
  static void Start(PowerUp& capsule);
  /// Takes one pickup off; the last one switches the gun off.
  static void End(PowerUp& capsule);
};

}  // namespace brickfall
