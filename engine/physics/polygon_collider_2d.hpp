#pragma once

#include <vector>

#include "engine/physics/collider_2d.hpp"

namespace engine {

/// A polygon collider: one closed outline, convex or not, with its corners moved by `offset`.
/// The outline must not cross itself.
class PolygonCollider2D : public Collider2D {
 public:
  /// Corners in the object's local units, in order (either direction).
  std::vector<Vec2> points;

  void WorldOutline(ColliderOutline& out) const override;
};

}  // namespace engine
