#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Rigidbody2D;

/// A collider's outline: a circle or a polygon.
struct ColliderOutline {
  bool isCircle = false;
  /// Centre of a circle.
  Vec2 center;
  /// Radius of a circle.
  float radius = 0;
  /// Corners of a polygon, in order.
  std::vector<Vec2> points;
};

/// A shape of the 2D physics world. It follows its object's world position, rotation and
/// scale. The component's own switch turns it on and off: a collider switched off, or on an
/// inactive object, touches nothing, and its overlaps end (trigger-left is told to both
/// objects). Fields may be changed at any time; they take effect at the next physics step.
///
/// A trigger reports overlaps (OnTriggerEntered, OnTriggerLeft) and lets everything pass; a
/// solid collider makes bodies bounce off it and reports OnCollision when a contact begins.
/// A solid contact needs a dynamic Rigidbody2D on one side; a trigger overlap needs a
/// Rigidbody2D of any type on one side (two static colliders never meet).
class Collider2D : public Component {
 public:
  bool isTrigger = false;
  /// Centre of the shape from the object's origin, in the object's local units.
  Vec2 offset;
  /// Friction against other colliders; two colliders use the square root of the product.
  float friction = 0.4f;
  /// Restitution: 0 stops dead, 1 bounces back at full speed; two colliders use the larger.
  float bounciness = 0;
  /// Mass per square world unit, which gives a Rigidbody2D its mass.
  float density = 1;

  /// The outline in world units, in the world, as it is now.
  virtual void WorldOutline(ColliderOutline& out) const = 0;
  /// True when the world point lies inside the outline (edges included for circles).
  bool OverlapPoint(Vec2 world) const;
  /// The Rigidbody2D on this object or the nearest parent; null for a static collider.
  Rigidbody2D* attachedRigidbody() const;

  /// Joins the physics world.
  void OnCreated() override;
};

}  // namespace engine
