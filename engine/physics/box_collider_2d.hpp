#pragma once

#include "engine/physics/collider_2d.hpp"

namespace engine {

/// A rectangle collider, centred on `offset`.
class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in the object's local units (scaled by its world scale).
  Vec2 size{1, 1};

  void WorldOutline(ColliderOutline& out) const override;
};

}  // namespace engine
