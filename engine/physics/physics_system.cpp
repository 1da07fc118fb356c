/*
 * Connects the engine's step and scene events to a PhysicsWorld, which does the actual work.
 * Colliders and bodies enter through the private Add methods.
 */
#include "engine/physics/physics_system.hpp"

#include "engine/physics/physics_world.hpp"

namespace engine {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}

// Defined here because unique_ptr needs the complete PhysicsWorld type to destroy it.
PhysicsSystem::~PhysicsSystem() = default;

Vec2 PhysicsSystem::gravity() const {
  return world_->gravity();
}

void PhysicsSystem::SetGravity(Vec2 gravity) {
  world_->SetGravity(gravity);
}

void PhysicsSystem::FixedStep(Engine& engine, float seconds) {
  (void)engine;
  world_->Step(seconds);
  // Delivery follows the finished step, so hooks may change objects without disturbing the
  // simulation midway.
  world_->contacts().Deliver();
}

void PhysicsSystem::SceneUnloading(Engine& engine, Scene& scene) {
  (void)engine;
  (void)scene;
  world_->Reset();
}

std::vector<Collider2D*> PhysicsSystem::OverlapPoint(Vec2 world) const {
  return world_->OverlapPoint(world);
}

std::size_t PhysicsSystem::bodyCount() const {
  return world_->bodyCount();
}

// Collider2D::OnCreated reaches this through friendship.
void PhysicsSystem::Add(Collider2D& collider) {
  world_->Add(collider);
}

void PhysicsSystem::Add(Rigidbody2D& body) {
  world_->Add(body);
}

}  // namespace engine
