/*
 * Speeds the game up on the first pickup; a further one while it runs adds to the counter and sets
 * timers of its own. Start changes the time scale, the spawner, the speed button and the heights
 * of low balls, and End restores all but the heights once the counter runs out.
 */
#include "powerups/fast_forward_effect.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "playfield/ball.hpp"
#include "powerups/power_up.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

void SwitchSpawner(bool enabled) {
  if (PowerUpSpawner* spawner = SceneValues::puGenerator.Get()) spawner->SetSpawning(enabled);
}

/// The hold-to-speed button "speed-btn"; a scene without it has nothing to switch.
void SetSpeedButtonInteractable(engine::Scene& scene, bool interactable) {
  engine::GameObject* holder = scene.Find("speed-btn");
  if (auto* button = holder ? holder->GetComponent<engine::Button>() : nullptr) {
    button->interactable = interactable;
  }
}

}  // namespace

void FastForwardEffect::Start(PowerUp& capsule) {
  engine::Scene& scene = capsule.scene();
  engine::Time& time = capsule.engine().time();
  SceneValues::fastForwardCalls += 1;
  // StartPowerUp has just restarted the spawner's wait, so switching the spawner off has to come
  // after that.
  SwitchSpawner(false);
  if (!SceneValues::fastForwardRunning) {
    SceneValues::fastForwardRunning = true;
    engine::GameObject* paddle = scene.FindWithTag("Platform");
    float paddleY = paddle ? paddle->position().y : 0;
    if (capsule.fastForwardPlatform) {
      engine::GameObject& wide = scene.Instantiate(capsule.fastForwardPlatform);
      SceneValues::fastForwardPlatformInstantiated = wide.ref();
      wide.SetPosition({wide.position().x, paddleY + kWidePaddleRise, 1});
    }
    // The time scale is set while visiting the balls: with none in play it stays as it is.
    for (engine::GameObject* object : scene.FindAllWithTag("Ball")) {
      engine::Vec3 at = object->position();
      // Low balls are lifted above the wide paddle's position: with the paddle at -4, the wide one
      // sits at -3.6 and a ball at -3.9 moves to -3.3.
      if (at.y <= paddleY + kBallLift) object->SetPosition({at.x, paddleY + kBallLift, 1});
      time.timeScale = kTimeScale;
    }
    SetSpeedButtonInteractable(scene, false);
  }
  // Game time runs faster by the time scale, so the product keeps the effect near 6 s of real
  // time: at a scale of 2 it is 12 s of game time. It must be read after the scale is set above.
  float duration = time.timeScale * kSeconds;
  capsule.After(duration, &PowerUp::EndFastForward);
  capsule.After(duration, &PowerUp::FinishPowerUp);
}

void FastForwardEffect::End(PowerUp& capsule) {
  SceneValues::fastForwardCalls -= 1;
  if (SceneValues::fastForwardCalls > 0) return;
  capsule.Flash();
  SceneValues::fastForwardRunning = false;
  capsule.ForEachBall(&Ball::GoUp);
  capsule.engine().time().timeScale = 1;
  SwitchSpawner(true);
  SetSpeedButtonInteractable(capsule.scene(), true);
  if (engine::GameObject* wide = SceneValues::fastForwardPlatformInstantiated.Get()) {
    capsule.scene().Destroy(*wide);
  }
  SceneValues::fastForwardPlatformInstantiated.Reset();
}

}  // namespace brickfall
