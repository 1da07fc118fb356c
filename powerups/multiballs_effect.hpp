#pragma once

namespace brickfall {

class PowerUp;

/// Extra balls: two or three more balls leave from where a ball in play is. Nothing ends them;
/// the capsule goes after kSeconds of game time.
class MultiballsEffect {
 public:
  /// How long the capsule stays after the pickup, seconds of game time.
  static constexpr float kSeconds = 3;

  static void Start(PowerUp& capsule);
};

}  // namespace brickfall
