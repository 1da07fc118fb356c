/*
 * Reads the accent colour once, at start, and skips an unset sprite.
 */
#include "playfield/set_accent_color.hpp"

#include "state/level_colors.hpp"

namespace brickfall {

void SetAccentColor::OnStart() {
  if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->color = AccentColor();
}

}  // namespace brickfall
