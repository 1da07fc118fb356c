/*
 * Keeps burning balls and trigger bricks together: the first pickup switches both on, and both go
 * back when the counter in SceneValues runs out. Starting a fire ends a running bomb effect, just
 * as a bomb puts out a running fire, so the two do not overlap.
 */
#include "powerups/fireball_effect.hpp"

#include "engine/core/scene.hpp"
#include "playfield/ball.hpp"
#include "playfield/brick.hpp"
#include "powerups/power_up.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

void SetBricksTriggerMode(engine::Scene& scene, bool trigger) {
  for (engine::GameObject* brick : scene.FindAllWithTag("NormalBrick")) {
    if (Brick* behaviour = brick->GetComponent<Brick>()) behaviour->TriggerMode(trigger);
  }
}

}  // namespace

void FireballEffect::Start(PowerUp& capsule) {
  SceneValues::fireballCalls += 1;
  if (SceneValues::bombRunning) {
    SceneValues::bombCalls = 0;
    capsule.DisableBomb();
  }
  if (!SceneValues::fireballRunning) {
    SceneValues::fireballRunning = true;
    SetBricksTriggerMode(capsule.scene(), true);
    capsule.ForEachBall(&Ball::Burn);
  }
  capsule.After(kSeconds, &PowerUp::ExtinguishFire);
  capsule.After(kSeconds, &PowerUp::FinishPowerUp);
}

void FireballEffect::End(PowerUp& capsule) {
  SceneValues::fireballCalls -= 1;
  // The flag check lets a timer left over from a fire that a bomb has put out return without a
  // second flash.
  if (SceneValues::fireballCalls > 0 || !SceneValues::fireballRunning) return;
  capsule.Flash();
  SceneValues::fireballRunning = false;
  SetBricksTriggerMode(capsule.scene(), false);
  capsule.ForEachBall(&Ball::Extinguish);
  SceneValues::fireballCalls = 0;
}

}  // namespace brickfall
