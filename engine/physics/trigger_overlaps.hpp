#pragma once

#include <utility>
#include <vector>

#include "engine/physics/contact_tracker.hpp"

class b2Body;
class b2World;

namespace engine {

/// Adds to `found` every overlap of a kinematic body's shapes with the shapes of kinematic and
/// static bodies where either side is a trigger. Box2D never pairs bodies that are not dynamic,
/// so a kinematic trigger (a level item scrolled by code) would otherwise meet nothing. Shapes
/// carry their ColliderRecord as user data.
void FindTriggerOverlaps(const b2World& world, b2Body& body,
                         std::vector<std::pair<ContactSide, ContactSide>>& found);

}  // namespace engine
