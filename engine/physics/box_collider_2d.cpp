/*
 * Builds the box's four corners around offset in local units, then maps each through the object's
 * world frame, so offset turns and scales with the object.
 */
#include "engine/physics/box_collider_2d.hpp"

#include "engine/physics/world_frame.hpp"

namespace engine {

void BoxCollider2D::WorldOutline(ColliderOutline& out) const {
  WorldFrame frame(gameObject());
  Vec2 half = size * 0.5f;
  // Counter-clockwise from the lower left; a size of (2, 1) gives corners at x ±1 and y ±0.5.
  const Vec2 corners[] = {
      {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  out.isCircle = false;
  out.points.clear();
  for (Vec2 corner : corners) out.points.push_back(frame.Apply(offset + corner));
}

}  // namespace engine
