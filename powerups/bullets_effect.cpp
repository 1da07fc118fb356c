/*
 * Switches the paddle's gun object on at each pickup and off when the pickup counter in
 * SceneValues runs out. The firing itself follows from that object being active.
 */
#include "powerups/bullets_effect.hpp"

#include "engine/core/scene.hpp"
#include "playfield/platform.hpp"
#include "powerups/power_up.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

/// Switches the paddle's gun; a scene without a paddle or gun has nothing to switch.
void SetGunActive(engine::Scene& scene, bool active) {
  engine::GameObject* paddle = scene.FindWithTag("Platform");
  Platform* platform = paddle ? paddle->GetComponent<Platform>() : nullptr;
  if (engine::GameObject* gun = platform ? platform->bulletsPU.Get() : nullptr) {
    gun->SetActive(active);
  }
}

}  // namespace

void BulletsEffect::Start(PowerUp& capsule) {
  SceneValues::bulletsCalls += 1;
  SceneValues::bulletsRunning = true;
  SetGunActive(capsule.scene(), true);
  capsule.After(kSeconds, &PowerUp::DisablePlatformBulletPU);
  capsule.After(kSeconds, &PowerUp::FinishPowerUp);
}

void BulletsEffect::End(PowerUp& capsule) {
  SceneValues::bulletsCalls -= 1;
  // With pickups at 0 s and 4 s, the first timer lowers the counter from 2 to 1 at 6 s and
  // returns; the second brings it to 0 at 10 s and goes on.
  if (SceneValues::bulletsCalls > 0) return;
  capsule.Flash();
  SceneValues::bulletsRunning = false;
  SetGunActive(capsule.scene(), false);
}

}  // namespace brickfall
