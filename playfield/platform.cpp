/*
 * Reacts to what the paddle catches: a power-up shows its translated name on a label above the
 * paddle, and a brick drop plays a sound at a random pitch. The capsule's sprite name is looked up
 * in a fixed table, the label is sized and placed on its canvas, and a routine polls each frame
 * until it is time to hide it. The component also switches the paddle's collider and its parent's
 * pointer pursuit together. The label and the sound may be absent, and each use checks for that.
 */
#include "playfield/platform.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"
#include "playfield/platform_pointer_pursuer.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

/// The displayed names, in table order.
const std::vector<std::pair<std::string, std::string>>& NameTable() {
  // N_ only marks the names for translation; the table keeps the source text, and ShowPowerUpName
  // passes it through Tr at each catch.
  static const std::vector<std::pair<std::string, std::string>> table = {
      // TRANSLATORS: the power-ups' names, shown over the paddle when a capsule is caught.
      {"bomb", N_("Bomb")},
      {"bullets", N_("Bullets")},
      {"fireball", N_("Fireball")},
      {"multiballs", N_("Multiballs")},
      {"fastforward", N_("Fast Forward")}};
  return table;
}

std::string WithoutClone(std::string name) {
  static const std::string kClone = "(Clone)";
  // Searches again from the start after each removal, so "bomb(Clone)(Clone)" becomes "bomb".
  for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) {
    name.erase(at, kClone.size());
  }
  return name;
}

}  // namespace

void Platform::SetActivePursuer(bool enabled) {
  if (auto* collider = gameObject().GetComponent<engine::Collider2D>()) {
    collider->SetEnabled(enabled);
  }
  engine::GameObject* holder = gameObject().parent();
  // Without a parent only the collider, already switched above, is affected.
  if (!holder) return;
  if (auto* pursuer = holder->GetComponent<PlatformPointerPursuer>()) pursuer->SetEnabled(enabled);
}

void Platform::OnTriggerEntered(engine::GameObject& other) {
  if (other.CompareTag("PowerUp")) ShowPowerUpName(other);
  if (other.CompareTag("BrickDrop")) {
    if (engine::AudioSource* sound = pickDropSound.Get()) {
      sound->pitch = engine().random().Float(kPickPitchMin, kPickPitchMax);
      sound->Play();
    }
  }
}

void Platform::ShowPowerUpName(engine::GameObject& powerUp) {
  powerUpNames.clear();
  for (const auto& [key, shown] : NameTable()) powerUpNames.emplace(key, Tr(shown.c_str()));
  engine::GameObject* label = powerUpName.Get();
  if (!label) return;

  auto* capsuleSprite = powerUp.GetComponent<engine::SpriteRenderer>();
  std::string spriteName = WithoutClone(capsuleSprite ? capsuleSprite->sprite.name : "");
  float timeScale = engine().time().timeScale;
  // The inverse of the time scale, given to the animator below so that the two cancel out: at a
  // time scale of 2 the speed is 0.5.
  float speed = timeScale == 1 ? 1 : 1 / timeScale;

  std::string text;
  // The match is exact. A capsule without a sprite, or with one the table lacks, leaves the text
  // empty, and the backing is then hidden.
  for (const auto& [key, shown] : NameTable()) {
    if (key == spriteName) {
      text = powerUpNames[key];
      break;
    }
  }
  if (auto* textLabel = label->GetComponentInChildren<engine::TextLabel>(true)) {
    textLabel->text = text;
  }
  if (engine::GameObject* backing = label->FindChild(kNameBacking)) {
    if (auto* rect = backing->GetComponent<engine::RectTransform>()) {
      // "Bomb" gives 70 + 4 × 33 = 202 canvas units.
      rect->sizeDelta.x = kNamePad + float(text.size()) * kNameCharWidth;
    }
    backing->SetActive(!text.empty());
  }

  label->SetActive(false);
  // The label rises from above the paddle, wherever the paddle is on the screen, but always
  // whole: near a wall it stays inside the screen.
  auto* rect = label->GetComponent<engine::RectTransform>();
  auto* canvas = label->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = engine::Camera::Main(scene());
  // The scale factor divides the screen position below, so it must be above zero. If a part is
  // missing, the label still shows, at the place it last had.
  if (rect && canvas && canvas->ScaleFactor() > 0 && camera) {
    engine::Vec3 screen = camera->WorldToScreenPoint(gameObject().position());
    const float width = canvas->CanvasRect().size.x;
    // Half the backing plus the margin: 101 + 16 = 117 for "Bomb", so on a canvas 1080 wide the
    // centre stays between 117 and 963.
    const float half = 0.5f * (kNamePad + float(text.size()) * kNameCharWidth) + kNameMargin;
    float canvasX = screen.x / canvas->ScaleFactor();
    // A name too wide for the canvas is centred, because std::clamp needs its lower bound not to
    // exceed the upper.
    canvasX = half * 2 < width ? std::clamp(canvasX, half, width - half) : width * 0.5f;
    // anchoredPosition counts from the anchor, so the anchor's own share of the width is taken
    // off.
    rect->anchoredPosition.x = canvasX - width * rect->anchorMin.x;
  }
  label->SetActive(true);
  if (auto* animator = label->GetComponent<engine::Animator>()) animator->SetFloat("speed", speed);
  // Up for 2 s of real time, whatever the time scale does meanwhile (fast forward ending, slow
  // motion at a game over), and gone at once when a window comes over the field.
  StartRoutine([this, shownAt = engine().time().realtime]() {
    if (engine().time().realtime - shownAt >= kNameSeconds || scene().FindWithTag("Popup")) {
      DisablePowerUpName();
      return engine::Wait::Done();
    }
    return engine::Wait::NextFrame();
  });
}

void Platform::DisablePowerUpName() {
  if (engine::GameObject* label = powerUpName.Get()) label->SetActive(false);
}

}  // namespace brickfall
