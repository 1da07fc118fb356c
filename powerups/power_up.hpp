#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/component.hpp"
#include "platform/object_template.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/ref.hpp"
#include "platform/sprite_atlas.hpp"

namespace brickfall {

/// A power-up capsule: it falls from the spawner or out of a broken brick, and the paddle that
/// catches it starts one of five effects.
class PowerUp : public engine::Component {
 public:
  /// Local scale of a falling capsule.
  static constexpr float kFallingScale = 0.37f;
  /// Falling speed, world units per second of real time.
  static constexpr float kFallSpeed = 4;

  bool Bomb = false;
  bool Bullets = false;
  bool Fireball = false;
  bool Multiballs = false;
  bool FastForward = false;
  /// The kind is drawn when the capsule starts.
  bool RandomPU = false;
  engine::Ref<engine::AudioSource> pickupSound;
  engine::ObjectTemplate ball;
  engine::ObjectTemplate flash;
  /// Holds "bomb", "bullets", "fireball", "multiballs" and "fastforward".
  const engine::SpriteAtlas* atlas = nullptr;
  engine::ObjectTemplate fastForwardPlatform;
  engine::Ref<engine::Rigidbody2D> rb;
  /// The kind names in kind order, each with its flag; built when the capsule starts.
  std::vector<std::pair<std::string, bool>> sprites;
  /// True from the moment the capsule is picked up.
  bool used = false;

  /// Makes the capsule a random one: the kind flags are cleared and `RandomPU` set.
  void SetPowerUpAsRandom();
  /// Detaches from any parent, takes the falling size and starts falling.
  void OnEnabled() override;
  void OnStart() override;

  /// Shows the sprite of the capsule's kind (drawn at random for a random capsule).
  void SetPowerUpSprite();
  /// Ends the power-ups of the play: every other capsule stops its timed calls, and those
  /// already picked up are removed (falling ones keep falling); with `forceAll` this capsule
  /// stops its timed calls and is removed too.
  void FinishAllPowerUps(bool forceAll);

 private:
  void Fall();
};

}  // namespace brickfall
