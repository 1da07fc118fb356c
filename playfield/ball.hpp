#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace brickfall {

/// A ball of the play field, tagged "Ball" while in play. It takes the level's colour, waits to
/// be aimed, keeps a constant speed once launched, straightens flat bounces, breaks the bricks it
/// hits, and decides how play goes on when it is lost: a heart spent and a new ball, game over,
/// or, once every brick is broken, the level complete.
class Ball : public engine::Component {
 public:
  /// Speed kept by the regulation, world units per second of game time.
  static constexpr float kSpeed = 4;
  /// Seconds of game time between two speed corrections.
  static constexpr double kRegulationSeconds = 0.1;
  /// Local scale of a normal and of a burning ball.
  static constexpr float kScale = 0.05502027f;
  static constexpr float kBurningScale = 0.07245069f;
  /// Where a new ball waits to be aimed, world units.
  static constexpr engine::Vec3 kWaitingPosition{-0.032f, -2.364f, 1};
  /// Where the paddle is parked while a new ball waits, local x, world units.
  static constexpr float kParkedPaddleX = -0.45f;
  /// Delays in seconds of game time.
  static constexpr float kLevelCompleteDelay = 3;
  static constexpr float kGameOverDelay = 1;
  static constexpr float kSpendLiveDelay = 1.5f;
  static constexpr double kNewBallRouterDelay = 1;
  static constexpr double kDestroyDelay = 40;
  static constexpr float kBlastSeconds = 0.1f;

  engine::Ref<engine::Rigidbody2D> rb;
  /// Switched on at launch, off when the ball breaks.
  engine::Ref<engine::Collider2D> collider2d;
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::AudioSource> hitSound;
  engine::Ref<engine::AudioSource> explosionSound;
  engine::Ref<engine::AudioSource> breakSound;
  /// Played when the last ball in play is lost.
  engine::Ref<engine::AudioSource> lostSound;
  /// The glow made on the floor where the last ball in play fell.
  engine::ObjectTemplate floorFlash;
  /// The window made at game over.
  engine::ObjectTemplate continueWindow;
  /// The aiming control of the ball.
  engine::Ref<engine::GameObject> router;
  /// The hint shown while the ball waits to be aimed.
  engine::Ref<engine::GameObject> routerIndicator;
  engine::Ref<engine::ParticleSystem> smokeParticles;
  engine::Ref<engine::ParticleSystem> sparkParticles;
  engine::Ref<engine::ParticleSystem> explosionParticles;
  engine::Ref<engine::ParticleSystem> shardsParticles;
  engine::Ref<engine::Light2D> glow;
  /// Lit while the ball burns.
  engine::Ref<engine::Light2D> fireLight;
  /// The blast child, active for a moment after each explosion.
  engine::Ref<engine::GameObject> Bomb;
  /// Launch by itself, along `startDirection`, when the ball starts.
  bool autoLaunch = false;
  /// The level-complete window; looked up as "ui/level-complete" when empty.
  engine::ObjectTemplate levelPassedWindow;
  /// The shadow made for the ball when it starts.
  engine::ObjectTemplate ballShadow;
  /// Direction of a launch along the start direction; not normalised, always upward.
  engine::Vec2 startDirection{1, 1};
  float ballSpeed = kSpeed;
  /// The ball made when a heart was spent.
  engine::Ref<engine::GameObject> instantiatedBallByLive;
  /// The shadow made at the latest start-up.
  engine::Ref<engine::GameObject> ballShadowI;
  /// The speed regulation started by the latest launch.
  engine::RoutineHandle regulateBallSpeedC;

  void OnStart() override { StartUp(); }
  void OnTriggerEntered(engine::GameObject& other) override;
  void OnCollision(engine::GameObject& other) override;

  /// Sets the ball moving: along `startDirection` × `ballSpeed` (not normalised), or along its
  /// own right axis, which the aiming control has just turned to the aimed direction.
  void LaunchBall(bool withStartDirection);
  /// Ends the ball. With `validate`, losing the last ball in play spends a heart or ends the
  /// game; the broken object is removed 40 s later.
  void BreakBall(bool validate);
  /// Fireball looks on and off.
  void Burn();
  void Extinguish();
  /// Bomb looks on and off.
  void BecomeBomb();
  void ReturnFromBomb();
  /// Shows the aiming control and its hint.
  void EnableRouter();
  /// Makes the vertical velocity upward, keeping its size.
  void GoUp();
  /// Whether the ball waits to be launched (made, not yet launched, not broken).
  bool waiting() const { return !launched_ && !broken_; }

  /// The direction correction after a bounce: a component within the flat bands (|vy| ≤ 2.9,
  /// |vx| ≤ 1.9) becomes exactly ±1 (0 becomes +1), in the order vy ≥ 0, vy ≤ 0, vx ≥ 0, vx ≤ 0.
  static engine::Vec2 CorrectedVelocity(engine::Vec2 velocity);

 private:
  void StartUp();
  void CheckPowerUpActive();
  void HitSound();
  engine::Wait RegulateBallSpeed();
  void CheckRbVelocityAngle();
  void CheckLevelComplete();
  void Explode();
  void DisableBomb();
  void LevelComplete();
  void GameOver();
  void SetBallColor();
  void DestroyBall();
  void SpendLive();
  void EnableInstantiatedBallByLiveRouter();
  /// The moment of losing the last ball in play: the floor lights up where it fell, with a
  /// sound of its own.
  void MarkLoss();
  /// Finishes every power-up through any capsule in the scene; nothing when there is none.
  void FinishAllPowerUps();
  /// Runs `action` once after `seconds` of game time, as a timed routine of this ball.
  void Delay(void (Ball::*action)(), float seconds);

  bool broken_ = false;
  bool launched_ = false;
};

}  // namespace brickfall
