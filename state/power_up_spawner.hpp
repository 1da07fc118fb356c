#pragma once

namespace brickfall {

/// The play scene's capsule spawner as the play field and the level flow reach it: the
/// PowerUpGenerator, which sits on the power-ups floor, registers itself in
/// `SceneValues::puGenerator` under this face.
class PowerUpSpawner {
 public:
  virtual ~PowerUpSpawner() = default;
  /// Switches spawning on (a new wait starts) or off (the wait stops).
  virtual void SetSpawning(bool on) = 0;
  virtual bool spawning() const = 0;
  /// Starts the wait for the next capsule again, whether spawning is on or off.
  virtual void ResetGeneratorTime() = 0;
};

}  // namespace brickfall
