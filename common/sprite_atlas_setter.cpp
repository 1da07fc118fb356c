/*
 * Looks one sprite name up in the atlas and hands the result to whichever targets are flagged, in
 * the order renderer, image, button.
 */
#include "common/sprite_atlas_setter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace brickfall {

void SpriteAtlasSetter::SetSprite(const std::string& name) {
  if (spriteRenderer) {
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!atlas || !renderer) return;
    renderer->sprite = atlas->GetSprite(name);
  }
  if (uiImage) {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!atlas || !image) return;
    image->sprite = atlas->GetSprite(name);
  }
  if (uiButton) {
    auto* button = gameObject().GetComponent<engine::Button>();
    // A button has no sprite of its own here: its target graphic receives it, and a missing
    // graphic counts as no target.
    engine::Image* target = button ? button->targetGraphic() : nullptr;
    if (!atlas || !target) return;
    target->sprite = atlas->GetSprite(name);
  }
}

}  // namespace brickfall
