/*
 * Moves an object sideways each frame, measuring the view's edges again before each move so that
 * the wrap follows a change of the view.
 */
#include "playfield/moving_loop.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"

namespace brickfall {

void MovingLoop::FitToField() {
  const engine::Camera* camera = engine::Camera::Main(scene());
  if (!camera) return;
  leftPositionLimit = camera->ViewportToWorldPoint({0, 0.5f, 0}).x;
  rightPositionLimit = camera->ViewportToWorldPoint({1, 0.5f, 0}).x;
}

void MovingLoop::OnUpdate() {
  FitToField();
  engine::GameObject& object = gameObject();
  engine::Vec3 position = object.position();
  // The target only gives a direction and is set anew each frame. MoveTowards stops at it, so one
  // frame covers at most 2 units.
  engine::Vec3 target{position.x + (goRight ? 2.0f : -2.0f), position.y, 1};
  position = engine::MoveTowards(position, target, speed * engine().time().deltaTime);
  // The object's position is tested, not the edges of its sprite.
  if (goRight && position.x > rightPositionLimit) {
    position = {leftPositionLimit, position.y, 1};
  } else if (!goRight && position.x < leftPositionLimit) {
    position = {rightPositionLimit, position.y, 1};
  }
  object.SetPosition(position);
}

}  // namespace brickfall
