#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/scheduler.hpp"
#include "state/power_up_spawner.hpp"

namespace brickfall {

/// Drops a capsule from the top edge of the screen at random intervals while it is switched on
/// (a ball is in play). Others switch it on and off and restart its wait.
class PowerUpGenerator : public engine::Component, public PowerUpSpawner {
 public:
  /// Wait between spawns, seconds of game time, both ends included.
  static constexpr float kMinWait = 33;
  static constexpr float kMaxWait = 45;
  /// Horizontal viewport fractions a capsule may appear at.
  static constexpr float kMinX = 0.2f;
  static constexpr float kMaxX = 0.8f;

  /// The capsule to create.
  engine::ObjectTemplate powerUp;
  /// The spawn routine started last.
  engine::RoutineHandle generatePowerUp;

  /// Registers the spawner and switches it off: a new play begins with no spawning.
  void OnStart() override;
  /// Switched on: a new spawn routine starts (one already running is left alone).
  void OnEnabled() override;
  /// Switched off: every routine of the spawner stops.
  void OnDisabled() override;
  /// Stops the latest spawn routine and starts a new one, on or off.
  void ResetGeneratorTime() override;
  void SetSpawning(bool on) override { SetEnabled(on); }
  bool spawning() const override { return enabled(); }

 private:
  engine::RoutineStep SpawnRoutine();
};

}  // namespace brickfall
