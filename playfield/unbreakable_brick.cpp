/*
 * Reads the accent colour once at start and paints the block with it; a hit turns the block white
 * and schedules ResetColor to bring that colour back.
 */
#include "playfield/unbreakable_brick.hpp"

#include "engine/core/engine.hpp"
#include "state/level_colors.hpp"

namespace brickfall {

void UnbreakableBrick::OnStart() {
  accentColor = AccentColor();
  // Without a "color" child or a renderer on it, spriteColor stays empty: a hit then changes no
  // colour but still plays its sound.
  engine::GameObject* child = gameObject().FindChild("color");
  auto* renderer = child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
  spriteColor = renderer ? renderer->ref<engine::SpriteRenderer>() : nullptr;
  ResetColor();
}

void UnbreakableBrick::LightBrickUp() {
  if (engine::AudioSource* sound = reflectSound.Get()) sound->Play();
  if (engine::SpriteRenderer* renderer = spriteColor.Get()) renderer->color = {1, 1, 1, 1};
  Invoke("ResetColor", kLitSeconds, [this] { ResetColor(); });
}

void UnbreakableBrick::ResetColor() {
  if (engine::SpriteRenderer* renderer = spriteColor.Get()) renderer->color = accentColor;
}

}  // namespace brickfall
