/*
 * Turns the box into a four-point outline: corners at half the size around the offset, running in
 * order round the box, each transformed to world space.
 */
#include "platform/physics/box_collider_2d.hpp"

#include "platform/game_object.hpp"

namespace engine {

void BoxCollider2D::WorldOutline(ColliderOutline& out) const {
  const GameObject& object = gameObject();
  Vec2 half = size * 0.5f;
  const Vec2 corners[] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  out.isCircle = false;
  out.points.clear();
  for (Vec2 corner : corners) {
    Vec2 local = offset + corner;
    out.points.push_back(object.TransformPoint({local.x, local.y, 0}).xy());
  }
}

}  // namespace engine
