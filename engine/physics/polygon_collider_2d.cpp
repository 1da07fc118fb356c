/*
 * Supplies the polygon's corners in world space, adding the offset before the object's scale,
 * rotation and position apply.
 */
#include "engine/physics/polygon_collider_2d.hpp"

#include "engine/physics/world_frame.hpp"

namespace engine {

void PolygonCollider2D::WorldOutline(ColliderOutline& out) const {
  WorldFrame frame(gameObject());
  out.isCircle = false;
  out.points.clear();
  for (Vec2 point : points) out.points.push_back(frame.Apply(offset + point));
}

}  // namespace engine
