/*
 * Reads the shared selection on every call, so the colour follows it.
 */
#include "state/level_colors.hpp"

#include "state/scene_values.hpp"

namespace brickfall {

engine::Color AccentColor() {
  if (!SceneValues::selectedLevel) return {1, 1, 1, 1};
  return ToColor(SceneValues::selectedLevel->bcolor);
}

}  // namespace brickfall
