/*
 * Swaps the sprite of one renderer to the shape that belongs to a palette colour, or switches that
 * renderer off; both paths do nothing while the renderer reference is empty.
 */
#include "playfield/brick_mark.hpp"

#include "common/brick_palette.hpp"
#include "common/template_parts.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void BrickMark::Show(const std::string& brickColor) {
  engine::SpriteRenderer* renderer = sprite.Get();
  if (!renderer) return;
  const char* mark = BrickPalette::MarkOf(brickColor);
  if (!mark || !SceneValues::settings.brickMarks) {
    Hide();
    return;
  }
  renderer->sprite = ArtSprite(gameObject(), "bricks", mark);
  renderer->SetEnabled(true);
}

void BrickMark::Hide() {
  if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->SetEnabled(false);
}

}  // namespace brickfall
