#pragma once

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace brickfall {

/// A breakable brick: it shows its palette colour, breaks once (particles, sound, a faint ghost
/// left in place), counts towards the level's broken bricks, lets its hidden capsule fall at once
/// and its drop shortly after.
class Brick : public engine::Component {
 public:
  /// Alpha of the ghost a broken brick leaves in place.
  static constexpr float kGhostAlpha = 0.23f;
  /// Seconds of game time per step of the drop stagger.
  static constexpr float kDropStaggerFactor = 16;

  engine::Ref<engine::Collider2D> collider;
  /// Kept for the template's author; the logic does not use it.
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::ParticleSystem> particlesExplosion;
  engine::Ref<engine::ParticleSystem> particlesSparks;
  engine::Ref<engine::AudioSource> breakSound;
  engine::Ref<engine::BoxCollider2D> boxCollider;
  /// Palette name of the brick's colour and sprite, such as "brickBlue".
  std::string brickColor;
  /// The brick's drop: an inactive child until released.
  engine::Ref<engine::GameObject> drop;
  bool broken = false;
  /// The capsule hidden in the brick, if any.
  engine::Ref<engine::GameObject> nestedPu;

  void OnStart() override { StartUp(); }
  /// The start-up sequence, then the colour refresh; the level builder calls it right after
  /// making the brick and adding any capsule.
  void RefreshComponent();
  /// Breaks the brick; a broken brick does nothing more.
  void BreakBrick();
  /// Makes the ball pass through (trigger) or bounce off (solid).
  void TriggerMode(bool trigger);

 private:
  void StartUp();
  void RefreshBrickColor();
  void SetBrickParticlesColor();
  void CheckPowerUp();
  void ActivateDrop();
};

}  // namespace brickfall
