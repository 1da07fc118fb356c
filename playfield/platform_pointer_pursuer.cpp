#include "playfield/platform_pointer_pursuer.hpp"

#include <algorithm>

#include "common/game_keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"

namespace brickfall {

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

  // The keys (and a gamepad's stick) steer the paddle toward an end of its band; the pointer
  // takes over again once it moves.
  const int steer = int(GameKeys::RightHeld(*input)) - int(GameKeys::LeftHeld(*input));
  const float step = kTopSpeed * engine().time().deltaTime;
  if (steer != 0) {
    keySteering_ = true;
    steeringPointer_ = input->pointerPosition();
    float end = steer > 0 ? kMaxViewportX : kMinViewportX;
    engine::Vec3 target = main->ViewportToWorldPoint({end, kViewportY, 1});
    target.z = 1;
    paddle->SetPosition(engine::MoveTowards(paddle->position(), target, step));
    return;
  }
  if (keySteering_ && input->pointerPosition() == steeringPointer_) return;
  keySteering_ = false;

  engine::Vec2 pointer = input->pointerPosition();
  if (isOnAndroid) {
    if (input->touchCount() != 1 || input->IsOverUI(input->GetTouch(0).position)) return;
    pointer = input->GetTouch(0).position;
  } else if (input->IsPointerOverUI()) {
    return;
  }

  float x = camera->ScreenToWorldPoint({pointer.x, 1, 1}).x;
  float v = std::clamp(main->WorldToViewportPoint({x, 1, 1}).x, kMinViewportX, kMaxViewportX);
  engine::Vec3 target = main->ViewportToWorldPoint({v, kViewportY, 1});
  target.z = 1;
  paddle->SetPosition(engine::MoveTowards(paddle->position(), target, step));
}

}  // namespace brickfall
