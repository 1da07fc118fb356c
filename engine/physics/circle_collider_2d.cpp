/*
 * Describes the circle in world units by mapping its centre through the object's frame and scaling
 * its radius separately.
 */
#include "engine/physics/circle_collider_2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/world_frame.hpp"

namespace engine {

void CircleCollider2D::WorldOutline(ColliderOutline& out) const {
  WorldFrame frame(gameObject());
  out.isCircle = true;
  out.points.clear();
  out.center = frame.Apply(offset);
  // Absolute values keep a mirrored object's radius positive: radius 0.5 at scale (2, -3) gives
  // 1.5.
  out.radius = radius * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
}

}  // namespace engine
