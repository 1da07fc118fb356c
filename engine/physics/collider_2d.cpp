#include "engine/physics/collider_2d.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/polygon_pieces.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

bool Collider2D::OverlapPoint(Vec2 world) const {
  // Asked for every collider under the pointer each frame: the outline's room is kept.
  static thread_local ColliderOutline outline;
  WorldOutline(outline);
  if (outline.isCircle) {
    Vec2 d = world - outline.center;
    return d.x * d.x + d.y * d.y <= outline.radius * outline.radius;
  }
  return outline.points.size() >= 3 && PolygonContains(outline.points, world);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnCreated() {
  // Without a PhysicsSystem in the engine the collider simply does not join.
  if (auto* physics = engine().GetSystem<PhysicsSystem>()) physics->Add(*this);
}

}  // namespace engine
