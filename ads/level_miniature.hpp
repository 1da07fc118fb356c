#pragma once

#include <string>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
}

namespace brickfall {

/// Draws a miniature of level `levelId` into `card` (a user-interface rectangle of `size`
/// canvas units): the level's background colour and every brick and unbreakable block of its
/// level file, fitted to the card. Returns false, leaving the plain card, when the level file
/// cannot be read.
bool BuildLevelMiniature(engine::GameObject& card, const std::string& levelId, engine::Vec2 size);

}  // namespace brickfall
