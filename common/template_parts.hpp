#pragma once

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace brickfall {

/// Drawing orders of the play field, back to front.
struct SortingOrder {
  static constexpr int kBackground = -100;
  static constexpr int kBackgroundParticles = -90;
  static constexpr int kShadows = -10;
  static constexpr int kBricks = 0;
  static constexpr int kBrickParticles = 5;
  static constexpr int kDrops = 10;
  static constexpr int kCapsules = 15;
  static constexpr int kPaddle = 20;
  static constexpr int kBall = 30;
  static constexpr int kAim = 40;
  static constexpr int kEffects = 50;
};

/// The sprite `name` of the atlas `atlas` ("bricks", "field", "powerups", "ui"); an empty sprite
/// when either is missing.
engine::Sprite ArtSprite(const engine::GameObject& object, const std::string& atlas,
                         const std::string& name);

/// A sprite renderer on `object`.
engine::SpriteRenderer& AddSprite(engine::GameObject& object, engine::Sprite sprite,
                                  int sortingOrder, engine::Color color = {1, 1, 1, 1});

/// A child of `parent` named `name` that carries an effects sound source (tagged "SFX").
engine::AudioSource& AddSound(engine::GameObject& parent, const std::string& name,
                              const std::string& clip, float volume = 1);

/// A child of `parent` named `name` with a particle system that does not play by itself.
engine::ParticleSystem& AddParticles(engine::GameObject& parent, const std::string& name,
                                     engine::Sprite sprite, int sortingOrder);

}  // namespace brickfall
