#include "powerups/power_up.hpp"

#include "platform/engine.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace brickfall {

void PowerUp::SetPowerUpAsRandom() {
  Bomb = Bullets = Fireball = Multiballs = FastForward = false;
  RandomPU = true;
}

void PowerUp::OnEnabled() {
  gameObject().SetParent(nullptr, true);
  gameObject().SetLocalScale({kFallingScale, kFallingScale, 1});
  Fall();
}

void PowerUp::OnStart() {
  sprites = {{"bomb", Bomb},
             {"bullets", Bullets},
             {"fireball", Fireball},
             {"multiballs", Multiballs},
             {"fastforward", FastForward}};
  Invoke("SetPowerUpSprite", 0.01, [this] { SetPowerUpSprite(); });
  Fall();
}

void PowerUp::Fall() {
  engine::Rigidbody2D* body = rb.Get();
  float scale = engine().time().timeScale;
  if (!body || scale <= 0) return;
  body->SetVelocity({body->velocity().x, -kFallSpeed / scale});
}

void PowerUp::SetPowerUpSprite() {
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!renderer || !atlas || sprites.empty()) return;
  if (RandomPU) {
    int drawn = engine().random().Int(0, int(sprites.size()));
    renderer->sprite = atlas->GetSprite(sprites[std::size_t(drawn)].first);
    return;
  }
  for (const auto& [name, set] : sprites) {
    if (set) {
      renderer->sprite = atlas->GetSprite(name);
      return;
    }
  }
}

void PowerUp::FinishAllPowerUps(bool forceAll) {
  for (engine::GameObject* other : scene().FindAllWithTag("PowerUp")) {
    if (other == &gameObject()) continue;
    PowerUp* capsule = other->GetComponent<PowerUp>();
    if (!capsule) continue;
    capsule->StopAllRoutines();
    if (capsule->used) scene().Destroy(*other);
  }
  if (forceAll) {
    StopAllRoutines();
    scene().Destroy(gameObject());
  }
}

}  // namespace brickfall
