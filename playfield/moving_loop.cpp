#include "playfield/moving_loop.hpp"

#include "engine/engine.hpp"

namespace brickfall {

void MovingLoop::OnUpdate() {
  engine::GameObject& object = gameObject();
  engine::Vec3 position = object.position();
  engine::Vec3 target{position.x + (goRight ? 2.0f : -2.0f), position.y, 1};
  position = engine::MoveTowards(position, target, speed * engine().time().deltaTime);
  if (goRight && position.x > rightPositionLimit) {
    position = {leftPositionLimit, position.y, 1};
  } else if (!goRight && position.x < leftPositionLimit) {
    position = {rightPositionLimit, position.y, 1};
  }
  object.SetPosition(position);
}

}  // namespace brickfall
