/*
 * Describes the circle by a world centre and radius; under uneven scale the larger axis wins, so
 * radius 2 at scale (-3, 1) gives 6.
 */
#include "platform/physics/circle_collider_2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/game_object.hpp"

namespace engine {

void CircleCollider2D::WorldOutline(ColliderOutline& out) const {
  const GameObject& object = gameObject();
  Vec3 scale = object.lossyScale();
  out.isCircle = true;
  out.points.clear();
  out.center = object.TransformPoint({offset.x, offset.y, 0}).xy();
  out.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

}  // namespace engine
