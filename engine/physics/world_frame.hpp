#pragma once

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// An object's world transform, read once, for mapping many local points into the world the
/// way GameObject::TransformPoint does.
struct WorldFrame {
  explicit WorldFrame(const GameObject& object)
      : origin(object.position().xy()), scale(object.lossyScale()) {
    float radians = object.rotation() / kDegreesPerRadian;
    cosine = std::cos(radians);
    sine = std::sin(radians);
  }

  /// A point in the object's local units, in the world.
  Vec2 Apply(Vec2 local) const {
    Vec2 scaled{local.x * scale.x, local.y * scale.y};
    return {origin.x + scaled.x * cosine - scaled.y * sine,
            origin.y + scaled.x * sine + scaled.y * cosine};
  }

  Vec2 origin;
  Vec3 scale;
  float cosine = 1;
  float sine = 0;
};

}  // namespace engine
