/*
 * Enters each newly created body into the physics system, if the engine has one.
 */
#include "engine/physics/rigidbody_2d.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/physics_system.hpp"

namespace engine {

void Rigidbody2D::OnCreated() {
  if (auto* physics = engine().GetSystem<PhysicsSystem>()) physics->Add(*this);
}

}  // namespace engine
