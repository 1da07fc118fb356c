/*
 * Adds the body to the physics system on creation; without that system nothing happens.
 */
#include "platform/physics/rigidbody_2d.hpp"

#include "platform/engine.hpp"
#include "platform/physics/physics_system.hpp"

namespace engine {

void Rigidbody2D::OnCreated() {
  if (auto* physics = engine().GetSystem<PhysicsSystem>()) physics->Add(*this);
}

}  // namespace engine
