/*
 * Prepares a brick's colours and hidden capsule, and later breaks it once. StartUp can run twice,
 * from RefreshComponent and from OnStart, so it clears its results and searches again. BreakBrick
 * turns the brick into a ghost, releases the capsule at once and the drop a moment later, and
 * updates counts in SceneValues that the bricks share.
 */
#include "playfield/brick.hpp"

#include <string>

#include "common/brick_palette.hpp"
#include "common/sprite_atlas_setter.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/text_label.hpp"
#include "playfield/brick_drop.hpp"
#include "playfield/brick_mark.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

SpriteAtlasSetter* ColorSetter(engine::GameObject& brick) {
  engine::GameObject* child = brick.FindChild("brick-color");
  return child ? child->GetComponent<SpriteAtlasSetter>() : nullptr;
}

}  // namespace

void Brick::StartUp() {
  nestedPu.Reset();
  broken = false;
  SetBrickParticlesColor();
  CheckPowerUp();
}

void Brick::RefreshComponent() {
  StartUp();
  RefreshBrickColor();
}

void Brick::RefreshBrickColor() {
  SpriteAtlasSetter* setter = ColorSetter(gameObject());
  if (!setter) return;
  // The first refresh of a brick with no colour takes the setter's own sprite name; a colour
  // already given wins over it.
  if (brickColor.empty()) brickColor = setter->spriteName;
  setter->spriteName = brickColor;
  setter->SetSprite();
  if (engine::GameObject* mark = gameObject().FindChild("brick-mark")) {
    if (auto* behaviour = mark->GetComponent<BrickMark>()) behaviour->Show(brickColor);
  }
  if (engine::GameObject* held = drop.Get()) {
    if (auto* behaviour = held->GetComponent<BrickDrop>()) behaviour->SetColor();
  }
}

void Brick::SetBrickParticlesColor() {
  auto* setter = gameObject().GetComponentInChildren<SpriteAtlasSetter>(true);
  engine::Color tint = BrickPalette::ParticleTint(setter ? setter->spriteName : std::string());
  if (engine::ParticleSystem* particles = particlesExplosion.Get()) {
    particles->SetStartColor({1, 1, 1, 1}, tint);
  }
}

void Brick::CheckPowerUp() {
  // The loop does not stop at a match: with two capsules, the last one is kept.
  for (const auto& child : gameObject().children()) {
    if (!child->CompareTag("PowerUp")) continue;
    nestedPu = child->ref();
    if (engine::ParticleSystem* sparks = particlesSparks.Get()) sparks->Play();
  }
}

void Brick::BreakBrick() {
  // Without this check a second hit would count the brick twice.
  if (broken) return;
  broken = true;
  if (engine::Collider2D* own = collider.Get()) own->SetEnabled(false);

  auto renderers = gameObject().GetComponentsInChildren<engine::SpriteRenderer>();
  // Depends on the order of the renderers: the first one found fades to the ghost, the second is
  // hidden.
  if (renderers.size() > 0) renderers[0]->color.a = kGhostAlpha;
  if (renderers.size() > 1) renderers[1]->SetEnabled(false);
  if (engine::GameObject* mark = gameObject().FindChild("brick-mark")) {
    if (auto* behaviour = mark->GetComponent<BrickMark>()) behaviour->Hide();
  }

  if (engine::ParticleSystem* particles = particlesExplosion.Get()) particles->Play();
  if (engine::AudioSource* sound = breakSound.Get()) {
    sound->pitch = engine().random().Float(0.8f, 1.9f);
    sound->Play();
  }
  if (engine::GameObject* capsule = nestedPu.Get()) capsule->SetActive(true);
  if (engine::ParticleSystem* sparks = particlesSparks.Get()) sparks->Stop();

  // The queue is shared, so bricks broken together drop one after another: from an empty queue the
  // first waits 0.001 * 16 = 0.016 s, the second 0.032 s. After about ten steps, near 0.16 s, it
  // starts over.
  if (double(SceneValues::brickDropQueue) >= 0.01) SceneValues::brickDropQueue = 0;
  SceneValues::brickDropQueue += 0.001f;
  Invoke("ActivateDrop", double(SceneValues::brickDropQueue) * kDropStaggerFactor,
         [this] { ActivateDrop(); });

  SceneValues::brokenBricks += 1;
  if (engine::GameObject* counter = scene().Find("brick-counter-text")) {
    if (auto* label = counter->GetComponent<engine::TextLabel>()) {
      label->text = std::to_string(SceneValues::brokenBricks) + "/" +
                    std::to_string(SceneValues::totalBricks);
    }
    if (auto* animator = counter->GetComponent<engine::Animator>()) animator->SetTrigger("plus");
  }
}

void Brick::TriggerMode(bool trigger) {
  if (engine::BoxCollider2D* box = boxCollider.Get()) box->isTrigger = trigger;
}

void Brick::ActivateDrop() {
  // Activation runs BrickDrop::OnEnabled, which detaches the drop and lets it fall.
  if (engine::GameObject* held = drop.Get()) held->SetActive(true);
}

}  // namespace brickfall
