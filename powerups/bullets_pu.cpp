/*
 * Fires pairs of bullets from a repeating routine that runs while the gun is enabled, and handles
 * each bullet from its launch to its removal. A bullet ends at its first brick or when its
 * lifetime runs out, both through DestroyBullet.
 */
#include "powerups/bullets_pu.hpp"

#include "engine/core/engine.hpp"
#include "playfield/brick.hpp"
#include "playfield/unbreakable_brick.hpp"
#include "state/level_colors.hpp"

namespace brickfall {

void BulletsPU::OnEnabled() {
  // The step is called again after each wait it returns. The first call only waits, so pairs leave
  // at 0.15 s, 0.35 s, 0.55 s and so on.
  fireBullet = StartRoutine([this, first = true]() mutable {
    if (first) {
      first = false;
      return engine::Wait::GameSeconds(kFirstDelay);
    }
    if (bullet) {
      engine::Vec3 gun = gameObject().position();
      scene().InstantiateAt(bullet, {gun.x - kOffset, gun.y, 1});
      scene().InstantiateAt(bullet, {gun.x + kOffset, gun.y, 1});
    }
    if (engine::AudioSource* sound = shotSound.Get()) sound->Play();
    return engine::Wait::GameSeconds(kInterval);
  });
}

void BulletsPU::OnDisabled() {
  StopRoutine(fireBullet);
}

void Bullet::OnStart() {
  speed = 10;
  Invoke("DestroyBullet", kLifetime, [this] { DestroyBullet(); });
  if (engine::Rigidbody2D* body = rb.Get()) body->SetVelocity(gameObject().up() * speed);
  if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->color = AccentColor();
}

void Bullet::OnTriggerEntered(engine::GameObject& other) {
  // A bullet that touches two bricks at once may break only one, so contacts after the first brick
  // are ignored.
  if (spent_) return;
  if (other.CompareTag("NormalBrick")) {
    if (auto* brick = other.GetComponent<Brick>()) brick->BreakBrick();
  } else if (other.CompareTag("UnbreakableBrick") || other.CompareTag("CornerBrick") ||
             other.CompareTag("UnbreakableCircle")) {
    if (auto* block = other.GetComponent<UnbreakableBrick>()) block->LightBrickUp();
  } else {
    return;
  }
  DestroyBullet();
}

void Bullet::DestroyBullet() {
  spent_ = true;
  scene().Destroy(gameObject());
}

}  // namespace brickfall
