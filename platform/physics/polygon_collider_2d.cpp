/*
 * Moves each point by the offset, then into world space, keeping the stored order; an empty list
 * gives an empty outline.
 */
#include "platform/physics/polygon_collider_2d.hpp"

#include "platform/game_object.hpp"

namespace engine {

void PolygonCollider2D::WorldOutline(ColliderOutline& out) const {
  const GameObject& object = gameObject();
  out.isCircle = false;
  out.points.clear();
  for (Vec2 point : points) {
    Vec2 local = offset + point;
    out.points.push_back(object.TransformPoint({local.x, local.y, 0}).xy());
  }
}

}  // namespace engine
