#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Collider2D;
class PhysicsWorld;
class Rigidbody2D;

/// The 2D physics of the engine. Add it to the engine before any scene loads; from then on every
/// Rigidbody2D and Collider2D that comes alive takes part.
///
/// Each fixed step: bodies are brought in line with their objects (new colliders get shapes,
/// vanished ones lose theirs, objects moved by code carry their bodies along), the world
/// advances, dynamic bodies write their places back to their objects, and then the contacts of
/// the step are told to the components of both objects: OnTriggerEntered and OnTriggerLeft when
/// either collider is a trigger, OnCollision when a solid contact begins. Hooks run after the
/// world has stepped, never inside it, so they may create, destroy, move and switch anything.
class PhysicsSystem : public EngineSystem {
 public:
  /// Solver passes per step.
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsSystem();
  ~PhysicsSystem() override;

  /// World gravity, world units per second squared; (0, -9.81) at first.
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  /// Steps the world by `seconds` of game time and tells the step's contacts.
  void FixedStep(Engine& engine, float seconds) override;
  /// Drops every body of the scene going away, telling nothing.
  void SceneUnloading(Engine& engine, Scene& scene) override;

  /// Every collider (trigger or solid, switched on, on an active object) whose outline holds the
  /// world point, as things are now, in the order they came alive.
  std::vector<Collider2D*> OverlapPoint(Vec2 world) const;

  /// Bodies in the physics world (diagnostics).
  std::size_t bodyCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  void Add(Collider2D& collider);
  void Add(Rigidbody2D& body);

  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
