/*
 * Builds three short-lived sprites and registers their builders as templates. Each is drawn unlit
 * at the effects order and carries a FadeOut, which does all the later work: growing, fading and
 * removing the object. FadeOut takes its starting scale and alpha from the object when it is
 * created, so each builder sets the sprite and any scale before adding it.
 */
#include "playfield/effect_templates.hpp"

#include "common/template_parts.hpp"
#include "engine/core/engine.hpp"
#include "playfield/fade_out.hpp"

namespace brickfall {

namespace {

constexpr engine::Color kFloorFlashColor{1, 0.22f, 0.18f, 0.95f};

void BuildFlash(engine::GameObject& flash) {
  flash.SetName("flash");
  flash.SetLocalPosition({0, 0, 1});
  auto& sprite = AddSprite(flash, ArtSprite(flash, "field", "flash"), SortingOrder::kEffects,
                           {1, 1, 1, 0.55f});
  sprite.lit = false;
  sprite.blend = engine::BlendMode::kAdditive;
  auto& fade = flash.AddComponent<FadeOut>();
  fade.duration = 0.35f;
  fade.growTo = 1.15f;
  fade.realTime = true;
}

void BuildCircleWave(engine::GameObject& wave) {
  wave.SetName("circle-wave");
  wave.SetLocalScale({0.25f, 0.25f, 1});
  auto& sprite = AddSprite(wave, ArtSprite(wave, "field", "circle-wave"), SortingOrder::kEffects,
                           {1, 1, 1, 0.8f});
  sprite.lit = false;
  auto& fade = wave.AddComponent<FadeOut>();
  fade.duration = 0.45f;
  // Together with the starting scale of 0.25 this ends at 0.25 × 3 = 0.75. It runs on game time,
  // so it stands still while that is stopped.
  fade.growTo = 3;
}

/// Where the last ball fell: a red glow rising from the floor, gone in under a second.
void BuildFloorFlash(engine::GameObject& flash) {
  flash.SetName("floor-flash");
  flash.SetLocalScale({1, 1.2f, 1});
  auto& sprite = AddSprite(flash, ArtSprite(flash, "field", "floor-glow"), SortingOrder::kEffects,
                           kFloorFlashColor);
  sprite.lit = false;
  auto& fade = flash.AddComponent<FadeOut>();
  fade.duration = 0.8f;
  fade.growTo = 1.3f;
  fade.realTime = true;
}

}  // namespace

void RegisterEffectTemplates(engine::Resources& resources) {
  resources.RegisterTemplate("effects/flash", BuildFlash);
  resources.RegisterTemplate("effects/circle-wave", BuildCircleWave);
  resources.RegisterTemplate("effects/floor-flash", BuildFloorFlash);
}

}  // namespace brickfall
