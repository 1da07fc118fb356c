#pragma once

#include "engine/physics/collider_2d.hpp"

namespace engine {

/// A circle collider, centred on `offset`. An object scaled unevenly keeps a circle, sized by
/// its larger scale.
class CircleCollider2D : public Collider2D {
 public:
  /// Radius in the object's local units.
  float radius = 0.5f;

  void WorldOutline(ColliderOutline& out) const override;
};

}  // namespace engine
