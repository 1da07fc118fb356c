#pragma once

#include <vector>

#include "level/level_object_data.hpp"
#include "state/level_data.hpp"

namespace engine {
class GameObject;
}

namespace brickfall {

/// Draws a miniature of a level inside `window` (a user-interface rectangle of `width` canvas
/// units): its bricks in their preview tints and its blocks in the accent colour of `look`, on
/// the look's background, the picture centred and scaled as a level item's preview is. Replaces
/// a miniature drawn there before.
void DrawLevelPreview(engine::GameObject& window, float width,
                      const std::vector<LevelObjectData>& records, const LevelData& look);

}  // namespace brickfall
