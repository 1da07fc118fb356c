/*
 * Carries a capsule from its fall through the pickup to its removal, and runs the timers of the
 * effect it starts. The sprite is chosen shortly after the start; the paddle's touch leads to
 * StartPowerUp, which finds the kind in kKinds and calls its start operation. That operation hands
 * its work to an effect class, which uses After to queue the end and the removal on this same
 * capsule. Counters and running flags are shared through SceneValues, so FinishAllPowerUps can end
 * effects that other capsules began.
 */
#include "powerups/power_up.hpp"

#include <array>

#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "playfield/ball.hpp"
#include "powerups/bomb_effect.hpp"
#include "powerups/bullets_effect.hpp"
#include "powerups/fast_forward_effect.hpp"
#include "powerups/fireball_effect.hpp"
#include "powerups/multiballs_effect.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

/// The five kinds in their fixed order: name, kind flag and start operation.
struct Kind {
  const char* name;
  bool PowerUp::*flag;
  void (PowerUp::*start)();
};

// The names double as the atlas's sprite names, and a random capsule finds its effect by comparing
// the two, so a name changed here must change in the atlas as well.
constexpr std::array<Kind, 5> kKinds = {{
    {"bomb", &PowerUp::Bomb, &PowerUp::StartBomb},
    {"bullets", &PowerUp::Bullets, &PowerUp::StartBullets},
    {"fireball", &PowerUp::Fireball, &PowerUp::StartFireball},
    {"multiballs", &PowerUp::Multiballs, &PowerUp::StartMultiballs},
    {"fastforward", &PowerUp::FastForward, &PowerUp::StartFastForward},
}};

// Cuts each "(Clone)" out of a name, so that "bomb(Clone)" matches the kind name "bomb"; a name
// without it comes back unchanged.
std::string WithoutClone(std::string name) {
  static const std::string kClone = "(Clone)";
  for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) {
    name.erase(at, kClone.size());
  }
  return name;
}

}  // namespace

// For a kind to be drawn, this has to be called before SetPowerUpSprite runs, 0.01 s after the
// capsule starts.
void PowerUp::SetPowerUpAsRandom() {
  Bomb = Bullets = Fireball = Multiballs = FastForward = false;
  RandomPU = true;
}

void PowerUp::OnEnabled() {
  // Detached first, so that the local scale set next is not multiplied by a parent's scale.
  gameObject().SetParent(nullptr, true);
  gameObject().SetLocalScale({kFallingScale, kFallingScale, 1});
  Fall();
}

void PowerUp::OnStart() {
  sprites.clear();
  // The flags are copied here, so a kind flag changed after the start no longer affects which
  // sprite is shown.
  for (const Kind& kind : kKinds) sprites.emplace_back(kind.name, this->*kind.flag);
  Invoke("SetPowerUpSprite", 0.01, [this] { SetPowerUpSprite(); });
  Fall();
}

void PowerUp::Fall() {
  engine::Rigidbody2D* body = rb.Get();
  float scale = engine().time().timeScale;
  if (!body || scale <= 0 || used) return;
  // Velocity counts in game time, so dividing by the time scale keeps the real speed at 4: at a
  // scale of 2 the body gets -2. A scale of 0 has been turned away above, as it cannot divide.
  body->SetVelocity({body->velocity().x, -kFallSpeed / scale});
}

void PowerUp::OnUpdate() {
  // A used capsule has to stay in the scene until its timers have run, so the removal below does
  // not apply to it.
  if (used) return;
  if (!camera_) {
    engine::Camera* main = engine::Camera::Main(scene());
    if (!main) return;
    camera_ = main->ref<engine::Camera>();
  }
  // Viewport heights run from 0 at the bottom edge to 1 at the top, so -0.1 lies a tenth of the
  // screen's height below the bottom.
  float y = camera_->WorldToViewportPoint(gameObject().position()).y;
  if (y < -kOffscreenMargin) scene().Destroy(gameObject());
}

void PowerUp::OnTriggerEntered(engine::GameObject& other) {
  if (used || !other.CompareTag("Platform")) return;
  StartPowerUp();
}

void PowerUp::SetPowerUpSprite() {
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!renderer || !atlas || sprites.empty()) return;
  std::string name;
  if (RandomPU) {
    // The upper bound is exclusive: with five kinds this draws 0 to 4. The drawn kind is stored
    // nowhere but in the sprite, from which StartPowerUp reads it back.
    int drawn = engine().random().Int(0, int(sprites.size()));
    name = sprites[std::size_t(drawn)].first;
  } else {
    for (const auto& [kindName, set] : sprites) {
      if (set) {
        name = kindName;
        break;
      }
    }
  }
  if (name.empty() || !atlas->Has(name)) return;
  renderer->sprite = atlas->GetSprite(name);
}

void PowerUp::StartPowerUp() {
  if (auto* collider = gameObject().GetComponent<engine::Collider2D>()) {
    collider->SetEnabled(false);
  }
  // Set before the effect starts, so that further contacts, falling and the off-screen check all
  // leave the capsule alone from here on.
  used = true;
  // This must precede the effect's start: fast forward switches the spawner off, which also stops
  // the wait restarted here.
  if (PowerUpSpawner* spawner = SceneValues::puGenerator.Get()) spawner->ResetGeneratorTime();
  if (engine::Rigidbody2D* body = rb.Get()) body->SetVelocity({0, 0});
  if (engine::AudioSource* sound = pickupSound.Get()) sound->Play();
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  // The renderer is only disabled, not destroyed, because a random capsule's kind is still read
  // from its sprite below.
  if (renderer) renderer->SetEnabled(false);
  if (auto* light = gameObject().GetComponentInChildren<engine::Light2D>(true)) {
    scene().Destroy(*light);
  }
  Flash();

  if (RandomPU) {
    std::string shown = WithoutClone(renderer ? renderer->sprite.name : std::string());
    for (const Kind& kind : kKinds) {
      if (shown == kind.name) {
        (this->*kind.start)();
        return;
      }
    }
    return;
  }
  // The first flag set in table order wins, the same rule as in SetPowerUpSprite, so the effect
  // matches the sprite shown.
  for (const Kind& kind : kKinds) {
    if (this->*kind.flag) {
      (this->*kind.start)();
      return;
    }
  }
}

void PowerUp::Flash() {
  if (flash) scene().Instantiate(flash);
}

// The routine belongs to this capsule, so StopAllRoutines or the capsule's removal cancels the
// operation before it is due.
void PowerUp::After(float seconds, void (PowerUp::*operation)()) {
  StartRoutine(Utilities::Delay([this, operation] { (this->*operation)(); }, seconds));
}

void PowerUp::ForEachBall(void (Ball::*operation)()) {
  for (engine::GameObject* object : scene().FindAllWithTag("Ball")) {
    if (Ball* behaviour = object->GetComponent<Ball>()) (behaviour->*operation)();
  }
}

// The forwards from here to EndFastForward give kKinds and After member functions of PowerUp to
// point to, while the logic stays in the effect classes.
void PowerUp::StartBomb() {
  BombEffect::Start(*this);
}

void PowerUp::DisableBomb() {
  BombEffect::End(*this);
}

void PowerUp::StartBullets() {
  BulletsEffect::Start(*this);
}

void PowerUp::DisablePlatformBulletPU() {
  BulletsEffect::End(*this);
}

void PowerUp::StartFireball() {
  FireballEffect::Start(*this);
}

void PowerUp::ExtinguishFire() {
  FireballEffect::End(*this);
}

void PowerUp::StartMultiballs() {
  MultiballsEffect::Start(*this);
}

void PowerUp::StartFastForward() {
  FastForwardEffect::Start(*this);
}

void PowerUp::EndFastForward() {
  FastForwardEffect::End(*this);
}

void PowerUp::FinishPowerUp() {
  scene().Destroy(gameObject());
}

void PowerUp::FinishAllPowerUps(bool forceAll) {
  for (engine::GameObject* other : scene().FindAllWithTag("PowerUp")) {
    // This capsule is passed over here because its own timers stop only with `forceAll`, at the
    // very end.
    if (other == &gameObject()) continue;
    PowerUp* capsule = other->GetComponent<PowerUp>();
    if (!capsule) continue;
    capsule->StopAllRoutines();
    if (capsule->used) scene().Destroy(*other);
  }

  // The timers that would have ended these effects are gone with their capsules, so each
  // running effect is ended outright: its counter is brought to the last pickup first.
  // Otherwise an effect caught twice would run on until the next scene.
  const bool bomb = SceneValues::bombRunning;
  // The flags are all read before the first effect is ended, so what one end operation does cannot
  // change which others are ended.
  const bool bullets = SceneValues::bulletsRunning;
  const bool fireball = SceneValues::fireballRunning;
  const bool fastForward = SceneValues::fastForwardRunning;
  if (bomb) {
    // The end operation lowers 1 to 0 and goes on; with two pickups counted it would lower 2 to 1
    // and return.
    SceneValues::bombCalls = 1;
    DisableBomb();
  }
  if (bullets) {
    SceneValues::bulletsCalls = 1;
    DisablePlatformBulletPU();
  }
  if (fireball) {
    SceneValues::fireballCalls = 1;
    ExtinguishFire();
  }
  if (fastForward) {
    SceneValues::fastForwardCalls = 1;
    // This also switches the spawner back on, so a caller that wants no spawning has to switch it
    // off after this call.
    EndFastForward();
  }

  // Comes last because the end operations above still use this capsule's scene and flash.
  if (forceAll) {
    StopAllRoutines();
    scene().Destroy(gameObject());
  }
}

}  // namespace brickfall
