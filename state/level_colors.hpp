#pragma once

#include "engine/core/math.hpp"
#include "state/level_data.hpp"

namespace brickfall {

/// A level colour triple on the 0–255 scale as an opaque colour.
inline engine::Color ToColor(const LevelColor& color) {
  return {color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, 1};
}

/// The accent colour of the selected level: its ball colour. White when no level is selected.
engine::Color AccentColor();

}  // namespace brickfall
