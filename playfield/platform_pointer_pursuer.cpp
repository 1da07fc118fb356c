/*
 * Moves the paddle once a frame toward a target at a fixed viewport height, steered by held keys
 * or else by the pointer. Both ways get the target x from PaddleViewportX, which keeps the
 * paddle's edges inside the view, and both end in a MoveTowards limited by the top speed.
 * `keySteering_` and `steeringPointer_` carry the keys' control over to the frames after their
 * release.
 */
#include "playfield/platform_pointer_pursuer.hpp"

#include <algorithm>

#include "common/game_keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider_2d.hpp"

namespace brickfall {

namespace {

constexpr float kBand =
    PlatformPointerPursuer::kMaxViewportX - PlatformPointerPursuer::kMinViewportX;

}  // namespace

float PlatformPointerPursuer::PaddleViewportX(float pointerX, float halfWidth) {
  // With a half width of 0.1, a pointer at 0.18 gives 0.1, at 0.49 gives 0.5 and at 0.8 gives 0.9;
  // beyond the band the ends hold.
  float along = (std::clamp(pointerX, kMinViewportX, kMaxViewportX) - kMinViewportX) / kBand;
  return halfWidth + along * (1 - 2 * halfWidth);
}

float PlatformPointerPursuer::PointerViewportX(float paddleX, float halfWidth) {
  float reach = 1 - 2 * halfWidth;
  // A paddle as wide as the view has no reach and one possible centre, so the middle of the band
  // is returned instead of dividing by zero.
  float along = reach > 0 ? std::clamp((paddleX - halfWidth) / reach, 0.0f, 1.0f) : 0.5f;
  return kMinViewportX + along * kBand;
}

float PlatformPointerPursuer::HalfWidthInViewport(const engine::GameObject& paddle,
                                                  const engine::Camera& camera) {
  auto* collider = paddle.GetComponent<engine::Collider2D>();
  if (!collider) return 0;
  engine::ColliderOutline outline;
  collider->WorldOutline(outline);
  float low = 0, high = 0;
  if (outline.isCircle) {
    low = outline.center.x - outline.radius;
    high = outline.center.x + outline.radius;
  } else if (!outline.points.empty()) {
    low = high = outline.points[0].x;
    for (engine::Vec2 point : outline.points) {
      low = std::min(low, point.x);
      high = std::max(high, point.x);
    }
  }
  float left = camera.WorldToViewportPoint({low, 0, 0}).x;
  float right = camera.WorldToViewportPoint({high, 0, 0}).x;
  // The cap of 0.5 keeps 1 − 2 × halfWidth from going negative in the mappings above.
  return std::clamp(0.5f * (right - left), 0.0f, 0.5f);
}

void PlatformPointerPursuer::OnStart() {
  isOnAndroid = engine().device().IsTouchPlatform();
}

void PlatformPointerPursuer::OnUpdate() {
  if (engine().time().timeScale == 0) return;
  auto* input = engine().GetSystem<engine::Input>();
  engine::Camera* camera = mainCamera.Get();
  engine::GameObject* paddle = platform.Get();
  engine::Camera* main = engine::Camera::Main(scene());
  if (!input || !camera || !paddle || !main) return;
  const float halfWidth = HalfWidthInViewport(*paddle, *main);

  // The keys (and a gamepad's stick) steer the paddle toward a wall; the pointer takes over
  // again once it moves.
  const int steer = int(GameKeys::RightHeld(*input)) - int(GameKeys::LeftHeld(*input));
  const float step = kTopSpeed * engine().time().deltaTime;
  if (steer != 0) {
    keySteering_ = true;
    steeringPointer_ = input->pointerPosition();
    // A key acts like a pointer resting at that end of the band, so the keys reach the same wall
    // positions as the pointer.
    float end = PaddleViewportX(steer > 0 ? kMaxViewportX : kMinViewportX, halfWidth);
    engine::Vec3 target = main->ViewportToWorldPoint({end, kViewportY, 1});
    target.z = 1;
    paddle->SetPosition(engine::MoveTowards(paddle->position(), target, step));
    return;
  }
  // Once the keys are released, a pointer still at the very same spot must not pull the paddle
  // back to it.
  if (keySteering_ && input->pointerPosition() == steeringPointer_) return;
  keySteering_ = false;

  engine::Vec2 pointer = input->pointerPosition();
  if (isOnAndroid) {
    // Exactly one finger steers; with none, with several or with one on the UI the paddle stays
    // put.
    if (input->touchCount() != 1 || input->IsOverUI(input->GetTouch(0).position)) return;
    pointer = input->GetTouch(0).position;
  } else if (input->IsPointerOverUI()) {
    return;
  }

  // `mainCamera` takes the pointer into the world and the scene's main camera takes it on to the
  // viewport; only x is used from either result.
  float x = camera->ScreenToWorldPoint({pointer.x, 1, 1}).x;
  float v = PaddleViewportX(main->WorldToViewportPoint({x, 1, 1}).x, halfWidth);
  engine::Vec3 target = main->ViewportToWorldPoint({v, kViewportY, 1});
  target.z = 1;
  paddle->SetPosition(engine::MoveTowards(paddle->position(), target, step));
}

}  // namespace brickfall
