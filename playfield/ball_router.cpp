/*
 * Turns a pointer press or a held key into an arrow angle, and its release into a launch. An aim
 * starts from a pointer callback, from FollowKeys, or from input already held when the control is
 * enabled; each way sets touching, and keyAiming_ and heldPress_ tell who owns the aim. OnUpdate
 * then turns the arrow, and Launch passes its rotation to the ball, frees the paddle and switches
 * this object off.
 */
#include "playfield/ball_router.hpp"

#include <algorithm>
#include <cmath>

#include "common/game_keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "playfield/ball.hpp"
#include "playfield/launch_wait.hpp"
#include "playfield/platform.hpp"
#include "playfield/round_events.hpp"
#include "state/level_colors.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void BallRouter::OnStart() {
  // A press can land in the frame the control appears, before this runs.
  if (engine::GameObject* hint = routerIndicator.Get()) hint->SetActive(!touching);
  isOnAndroid = engine().device().IsTouchPlatform();
  if (engine::GameObject* pointer = arrow.Get()) {
    if (auto* sprite = pointer->GetComponentInChildren<engine::SpriteRenderer>(true)) {
      sprite->color = AccentColor();
    }
  }
}

void BallRouter::OnEnabled() {
  if (engine::GameObject* hint = routerIndicator.Get()) hint->SetActive(true);
  // A press (or aiming key) that began on the ball while it was not ready yet, and is still
  // held, starts the aim now.
  engine::GameObject* launched = ball.Get();
  // LaunchWait sits on the ball, not on this control, so it can notice input while the control is
  // still inactive.
  const LaunchWait* wait = launched ? launched->GetComponent<LaunchWait>() : nullptr;
  if (!wait || touching || engine().time().timeScale == 0) return;
  if (wait->HeldPress()) {
    BeginHeldPressAim();
  } else if (wait->HeldKey()) {
    BeginKeyAim();
  }
}

void BallRouter::BeginHeldPressAim() {
  touching = true;
  heldPress_ = true;
  if (engine::GameObject* pointer = arrow.Get()) pointer->SetActive(true);
  if (engine::GameObject* hint = routerIndicator.Get()) hint->SetActive(false);
}

bool BallRouter::PointerOverUI() const {
  auto* input = engine().GetSystem<engine::Input>();
  if (!input) return false;
  if (isOnAndroid) return input->IsOverUI(input->GetTouch(0).position);
  return input->IsPointerOverUI();
}

void BallRouter::OnPointerPressed() {
  if (engine().time().timeScale == 0) return;
  auto* input = engine().GetSystem<engine::Input>();
  if (!input) return;
  if (isOnAndroid) {
    // Exactly one finger may aim: a press made while another finger is down is ignored.
    if (input->touchCount() != 1 || PointerOverUI()) return;
  } else if (PointerOverUI()) {
    return;
  }
  touching = true;
  if (engine::GameObject* pointer = arrow.Get()) pointer->SetActive(true);
  if (engine::GameObject* hint = routerIndicator.Get()) hint->SetActive(false);
}

void BallRouter::CancelAim() {
  touching = false;
  keyAiming_ = false;
  heldPress_ = false;
  if (engine::GameObject* pointer = arrow.Get()) pointer->SetActive(false);
  if (engine::GameObject* hint = routerIndicator.Get()) hint->SetActive(true);
}

void BallRouter::OnUpdate() {
  // Keys are read before the touching check, because a key press is one way touching gets set, and
  // before the pause check, so that FollowKeys records the paused frame.
  if (auto* input = engine().GetSystem<engine::Input>()) FollowKeys(*input);
  if (!touching) return;
  // A pause drops the aim: the button that aimed may be let go during it, and the arrow must
  // not stay stuck to a pointer that no longer holds it.
  if (engine().time().timeScale == 0) {
    CancelAim();
    return;
  }
  // The keys own the arrow here; following the pointer as well would overwrite their turns.
  if (keyAiming_) return;
  auto* input = engine().GetSystem<engine::Input>();
  // A press taken over from the wait is not this control's own, so its release is watched for
  // here.
  if (heldPress_ && input && !input->GetPointerButton(0)) {
    heldPress_ = false;
    OnPointerReleased();
    return;
  }
  engine::Camera* camera = engine::Camera::Main(scene());
  engine::GameObject* pointer = arrow.Get();
  if (!input || !camera || !pointer) return;

  engine::Vec2 screen = input->pointerPosition();
  engine::Vec3 from = pointer->position();
  engine::Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  // A pointer level with the arrow's position or below it leaves the arrow at its last angle.
  if (p.y <= from.y) return;
  float depth = (from - camera->gameObject().position()).Length();
  engine::Vec3 q = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
  // Counted counter-clockwise from the right: a pointer 1 unit right and 1 up gives 45 degrees, 1
  // left and 1 up gives 135.
  float angle = std::atan2(q.y - from.y, q.x - from.x);
  pointer->SetRotation(angle * engine::kDegreesPerRadian);
}

void BallRouter::OnPointerReleased() {
  if (engine().time().timeScale == 0) return;
  if (keyAiming_) return;
  if (!PointerOverUI()) Launch();
  RoundEvents::SwitchSpawner(scene(), true);
}

void BallRouter::Launch() {
  engine::GameObject* pointer = arrow.Get();
  if (pointer) pointer->SetActive(false);
  touching = false;
  keyAiming_ = false;
  heldPress_ = false;
  if (engine::GameObject* launched = ball.Get()) {
    // The rotation has to be on the ball before LaunchBall, since that call is given no direction.
    if (pointer) launched->SetRotation(pointer->rotation());
    if (Ball* behaviour = launched->GetComponent<Ball>()) behaviour->LaunchBall(false);
  }
  if (engine::GameObject* paddle = scene().FindWithTag("Platform")) {
    if (Platform* platform = paddle->GetComponent<Platform>()) platform->SetActivePursuer(true);
  }
  gameObject().SetActive(false);
}

void BallRouter::FollowKeys(const engine::Input& input) {
  // The key that resumed a pause (Enter on "Resume") does not start an aim as well.
  const bool justResumed = pausedLastFrame_;
  // Saved only after the old value was read: the first frame after a pause still sees true and
  // ignores the key, and the next one accepts it again.
  pausedLastFrame_ = engine().time().timeScale == 0;
  if (!touching && !justResumed && GameKeys::AimPressed(input)) BeginKeyAim();
  if (!keyAiming_) return;
  // Left gives 1 and right -1; both together cancel to 0. Half a second of left turns the arrow 45
  // degrees, from 90 to 135.
  const int turn = int(GameKeys::LeftHeld(input)) - int(GameKeys::RightHeld(input));
  if (turn != 0) TurnArrow(float(turn) * kKeyTurnSpeed * engine().time().deltaTime);
  if (!GameKeys::AimHeld(input)) EndKeyAim();
}

void BallRouter::BeginKeyAim() {
  if (engine().time().timeScale == 0 || touching) return;
  touching = true;
  keyAiming_ = true;
  if (engine::GameObject* pointer = arrow.Get()) pointer->SetActive(true);
  if (engine::GameObject* hint = routerIndicator.Get()) hint->SetActive(false);
}

void BallRouter::TurnArrow(float degrees) {
  if (!keyAiming_ || engine().time().timeScale == 0) return;
  engine::GameObject* pointer = arrow.Get();
  if (!pointer) return;
  // The pointer can leave the arrow outside the key range. From 4 degrees, a turn of 1.5 gives
  // 5.5, which is raised to 10.
  pointer->SetRotation(std::clamp(pointer->rotation() + degrees, kMinKeyAngle, kMaxKeyAngle));
}

void BallRouter::EndKeyAim() {
  // A key let go during a pause launches nothing: the flag stays set, and OnUpdate cancels the aim
  // right after FollowKeys returns.
  if (!keyAiming_ || engine().time().timeScale == 0) return;
  Launch();
  RoundEvents::SwitchSpawner(scene(), true);
}

}  // namespace brickfall
