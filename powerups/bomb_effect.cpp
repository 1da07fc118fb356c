/*
 * Counts bomb pickups in SceneValues, so that overlapping capsules share one effect and the last
 * timer to run ends it.
 */
#include "powerups/bomb_effect.hpp"

#include "playfield/ball.hpp"
#include "powerups/power_up.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void BombEffect::Start(PowerUp& capsule) {
  SceneValues::bombCalls += 1;
  SceneValues::bombRunning = true;
  if (SceneValues::fireballRunning) {
    // ExtinguishFire lowers this 0 to -1, which passes its counter check however many fireball
    // pickups were counted, and then sets it back to 0.
    SceneValues::fireballCalls = 0;
    capsule.ExtinguishFire();
  }
  capsule.ForEachBall(&Ball::BecomeBomb);
  capsule.After(kSeconds, &PowerUp::DisableBomb);
  capsule.After(kSeconds, &PowerUp::FinishPowerUp);
}

void BombEffect::End(PowerUp& capsule) {
  SceneValues::bombCalls -= 1;
  if (SceneValues::bombCalls > 0 || !SceneValues::bombRunning) return;
  capsule.Flash();
  SceneValues::bombRunning = false;
  capsule.ForEachBall(&Ball::ReturnFromBomb);
  SceneValues::bombCalls = 0;
}

}  // namespace brickfall
