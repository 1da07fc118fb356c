#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace brickfall {

/// The paddle's gun: while its object is active it fires pairs of bullets straight up.
class BulletsPU : public engine::Component {
 public:
  /// Seconds of game time before the first pair and between pairs.
  static constexpr double kFirstDelay = 0.15;
  static constexpr double kInterval = 0.2;
  /// Horizontal offset of each bullet from the gun, world units.
  static constexpr float kOffset = 0.5f;

  engine::ObjectTemplate bullet;
  engine::Ref<engine::AudioSource> shotSound;
  engine::RoutineHandle fireBullet;

  void OnEnabled() override;
  void OnDisabled() override;
};

/// One bullet: flies upward, breaks the first breakable brick it touches, lights an unbreakable
/// one, and is removed on any brick or after its lifetime.
class Bullet : public engine::Component {
 public:
  /// Seconds of game time a bullet flies at most.
  static constexpr double kLifetime = 3;

  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::SpriteRenderer> sprite;
  /// World units per second of game time; 10 once the bullet starts.
  float speed = 10;

  void OnStart() override;
  void OnTriggerEntered(engine::GameObject& other) override;
  void DestroyBullet();

 private:
  bool spent_ = false;
};

}  // namespace brickfall
