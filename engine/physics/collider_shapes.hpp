#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider_2d.hpp"

class b2Body;
class b2Fixture;

namespace engine {

/// What a collider's shapes are made of.
struct ShapeMaterial {
  float friction = 0;
  float bounciness = 0;
  float density = 0;
  bool isTrigger = false;
};

/// Makes the Box2D shapes of `outline`, given in the body's frame, on `body`; each carries `tag`
/// as its user data. A polygon becomes one shape per convex piece. An outline without area (a
/// zero radius, a flat or hair-thin polygon) makes no shape at all, where Box2D would make a
/// unit box or divide by zero.
std::vector<b2Fixture*> MakeShapes(b2Body& body, const ColliderOutline& outline,
                                   const ShapeMaterial& material, std::uintptr_t tag);

}  // namespace engine
