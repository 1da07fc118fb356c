#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/sprite_atlas.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"

namespace brickfall {

class Ball;

/// A power-up capsule: it falls from the spawner or out of a broken brick, and the paddle that
/// catches it starts one of five effects: bomb balls, the paddle gun, fireballs, extra balls or
/// fast forward. The effect's state lives in `SceneValues`, so any capsule can end any effect;
/// the timers that end it run on the capsule that started it, which stays in the scene,
/// invisible and without collider, until its effect's time is up.
class PowerUp : public engine::Component {
 public:
  /// Local scale of a falling capsule.
  static constexpr float kFallingScale = 0.37f;
  /// Falling speed, world units per second of real time.
  static constexpr float kFallSpeed = 4;
  /// How far below the bottom edge a missed capsule is removed, viewport fraction of the height.
  static constexpr float kOffscreenMargin = 0.1f;

  bool Bomb = false;
  bool Bullets = false;
  bool Fireball = false;
  bool Multiballs = false;
  bool FastForward = false;
  /// The kind is drawn when the capsule starts.
  bool RandomPU = false;
  engine::Ref<engine::AudioSource> pickupSound;
  /// The extra balls of the multiballs effect.
  engine::ObjectTemplate ball;
  /// Made at pickup and whenever an effect ends.
  engine::ObjectTemplate flash;
  /// Holds "bomb", "bullets", "fireball", "multiballs" and "fastforward".
  const engine::SpriteAtlas* atlas = nullptr;
  /// The wide paddle of fast forward.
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
  /// Builds `sprites`, shows the kind's sprite 0.01 s later and falls again.
  void OnStart() override;
  /// Removes a missed capsule once it is well below the screen.
  void OnUpdate() override;
  /// The paddle (tagged "Platform") picks the capsule up; nothing else does.
  void OnTriggerEntered(engine::GameObject& other) override;

  /// Shows the sprite of the capsule's kind (drawn at random for a random capsule); any failure
  /// leaves the sprite as it is.
  void SetPowerUpSprite();
  /// The pickup: collider off, `used`, the spawner's wait restarted, the capsule stopped and
  /// hidden with a sound and a flash, then the effect of the kind (for a random capsule, the one
  /// whose sprite it shows) starts.
  void StartPowerUp();

  /// The five effect starts, each in its effect's file (bomb_effect.cpp, ...). The timed ones
  /// add to their counter, set their running flag and end after their duration through the end
  /// operations below, on this capsule.
  void StartBomb();
  void StartBullets();
  void StartFireball();
  void StartMultiballs();
  void StartFastForward();

  /// The four effect ends: each lowers its counter and switches its effect off only when the
  /// counter is 0 or less, so a second pickup of a running kind keeps it on.
  void DisableBomb();
  void DisablePlatformBulletPU();
  void ExtinguishFire();
  void EndFastForward();

  /// Removes the capsule, with every timer still pending on it.
  void FinishPowerUp();
  /// Ends the power-ups of the play: every other capsule stops its timers, and those already
  /// picked up are removed (falling ones keep falling); every running effect is switched off;
  /// with `forceAll` this capsule stops its timers and is removed too.
  void FinishAllPowerUps(bool forceAll);

  // What the effects use of the capsule that runs them.
  /// Makes the flash shown at pickup and when an effect ends.
  void Flash();
  /// Runs `operation` on this capsule after `seconds` of game time, as a timed routine.
  void After(float seconds, void (PowerUp::*operation)());
  /// Calls `operation` on the Ball of every object tagged "Ball".
  void ForEachBall(void (Ball::*operation)());

 private:
  void Fall();

  engine::Ref<engine::Camera> camera_;
};

}  // namespace brickfall
