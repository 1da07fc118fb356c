#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace brickfall {

/// An unbreakable block (rectangular, round or a corner brick): it shows the level's accent
/// colour, and flashes white with a sound when hit.
class UnbreakableBrick : public engine::Component {
 public:
  /// How long a hit block stays white, seconds of game time.
  static constexpr double kLitSeconds = 0.08;

  engine::Ref<engine::AudioSource> reflectSound;
  engine::Color accentColor;
  /// The renderer of the child named "color".
  engine::Ref<engine::SpriteRenderer> spriteColor;

  void OnStart() override;
  /// The hit reaction.
  void LightBrickUp();

 private:
  void ResetColor();
};

}  // namespace brickfall
