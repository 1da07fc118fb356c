#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// How a body moves.
enum class BodyType {
  /// Moved by gravity, its velocity and contacts.
  Dynamic,
  /// Moved only by its velocity or by code; contacts do not push it.
  Kinematic,
  /// Never moved by physics; code may still move its object.
  Static,
};

/// Makes its object a body of the 2D physics world: the colliders on the object and on its
/// children move with it. Values may be changed at any time; they take effect at the next
/// physics step. An object with colliders and no Rigidbody2D above them is a static collider.
class Rigidbody2D : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  /// Multiplies the world's gravity for this body; 0 floats.
  float gravityScale = 1;
  /// Keeps the object's rotation: contacts do not spin the body.
  bool freezeRotation = true;
  /// Continuous collision for a dynamic body, so a fast body cannot pass through a thin one
  /// between two steps.
  bool continuous = true;

  /// Velocity in world units per second of game time: the one set last by code, or the one the
  /// last physics step left. A body travels at most 2 world units per step (100 units per
  /// second at the 0.02 s step).
  Vec2 velocity() const { return velocity_; }
  /// Sets the velocity, world units per second of game time; it is kept until the next step.
  void SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    velocityDirty_ = true;
  }

  bool isKinematic() const { return bodyType == BodyType::Kinematic; }
  /// The kinematic switch: true makes the body kinematic (physics no longer moves it), false
  /// makes it dynamic again.
  void SetKinematic(bool kinematic) {
    bodyType = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
  }

  /// Mass from the colliders' densities and areas, after the last physics step; 0 before it.
  float mass() const { return mass_; }

  /// Joins the physics world.
  void OnCreated() override;

 private:
  friend class PhysicsWorld;

  Vec2 velocity_;
  bool velocityDirty_ = false;
  float mass_ = 0;
};

}  // namespace engine
