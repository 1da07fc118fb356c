/*
 * Polls the ball and its aiming control each frame, fades the ball and turns the ring while it
 * waits, and remembers a press or key that began then. The memory outlives the wait and ends only
 * on release, so HeldPress and HeldKey can still answer yes once the control shows.
 */
#include "playfield/launch_wait.hpp"

#include "common/game_keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "playfield/ball.hpp"

namespace brickfall {

// An object with no Ball, or an empty router reference, counts as ready.
bool LaunchWait::NotReady() const {
  const Ball* ball = gameObject().GetComponent<Ball>();
  const engine::GameObject* control = router.Get();
  return ball && ball->waiting() && control && !control->activeSelf();
}

bool LaunchWait::HeldPress() const {
  auto* input = engine().GetSystem<engine::Input>();
  return pressed_ && input && input->GetPointerButton(0);
}

bool LaunchWait::HeldKey() const {
  auto* input = engine().GetSystem<engine::Input>();
  return keyPressed_ && input && GameKeys::AimHeld(*input);
}

void LaunchWait::ShowWaiting(bool waiting) {
  // Acts only on a change, so between changes the sprite's alpha is not written here.
  if (waiting == shown_) return;
  shown_ = waiting;
  if (engine::GameObject* spinner = ring.Get()) spinner->SetActive(waiting);
  if (engine::SpriteRenderer* renderer = sprite.Get()) {
    renderer->color.a = waiting ? kWaitingAlpha : 1;
  }
}

void LaunchWait::OnUpdate() {
  const bool waiting = NotReady();
  ShowWaiting(waiting);
  auto* input = engine().GetSystem<engine::Input>();
  if (!input) return;
  // A press or key let go is forgotten; one begun while the ball is ready is the aiming
  // control's own.
  if (!input->GetPointerButton(0)) pressed_ = false;
  if (!GameKeys::AimHeld(*input)) keyPressed_ = false;
  if (!waiting) return;

  if (engine::GameObject* spinner = ring.Get()) {
    spinner->SetLocalRotation(spinner->localRotation() -
                              kRingTurnSpeed * engine().time().unscaledDeltaTime);
  }
  // At time scale 0 the ring above keeps turning on unscaled time, but no new press or key is
  // remembered.
  if (engine().time().timeScale == 0) return;
  if (GameKeys::AimPressed(*input)) keyPressed_ = true;
  if (input->GetPointerButtonDown(0) && !input->IsPointerOverUI()) {
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (camera) {
      engine::Vec2 screen = input->pointerPosition();
      engine::Vec3 at = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
      engine::Vec2 offset = at.xy() - gameObject().position().xy();
      if (offset.Length() <= kPressRadius) pressed_ = true;
    }
  }
}

}  // namespace brickfall
