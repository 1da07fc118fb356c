/*
 * Spawns capsules through a routine that waits, creates one and then starts its successor. Through
 * SceneValues other code can reach the spawner to switch it on or off or to restart the wait.
 */
#include "powerups/power_up_generator.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void PowerUpGenerator::OnStart() {
  SceneValues::puGenerator = ref<PowerUpGenerator>();
  // Disabling also stops a routine that OnEnabled may already have started.
  SetEnabled(false);
}

void PowerUpGenerator::OnEnabled() {
  generatePowerUp = StartRoutine(SpawnRoutine());
}

void PowerUpGenerator::OnDisabled() {
  StopAllRoutines();
}

void PowerUpGenerator::ResetGeneratorTime() {
  StopRoutine(generatePowerUp);
  generatePowerUp = StartRoutine(SpawnRoutine());
}

engine::RoutineStep PowerUpGenerator::SpawnRoutine() {
  // Each routine keeps its own `waited`: the first call returns the random wait, the second does
  // the spawning.
  return [this, waited = false]() mutable {
    if (!waited) {
      waited = true;
      return engine::Wait::GameSeconds(engine().random().Float(kMinWait, kMaxWait));
    }
    // Checked again after the wait, since ResetGeneratorTime starts a routine even while the
    // spawner is off.
    if (enabled() && powerUp) {
      if (engine::Camera* camera = engine::Camera::Main(scene())) {
        float x = engine().random().Float(kMinX, kMaxX);
        // A viewport height of 1 is the top edge; only x and y of the result are used, and depth
        // is set to 1.
        engine::Vec3 top = camera->ViewportToWorldPoint({x, 1, 1});
        scene().InstantiateAt(powerUp, {top.x, top.y, 1}, 0).SetActive(true);
      }
    }
    // Ends this routine and starts the next wait.
    ResetGeneratorTime();
    return engine::Wait::Done();
  };
}

}  // namespace brickfall
