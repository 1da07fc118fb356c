/*
 * Speeds up time while the pointer or the speed key holds the button. Each source has its own
 * flag, and normal speed returns when both are released, provided MayChangeSpeed allows it.
 */
#include "flow/speed_btn.hpp"

#include "common/game_keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

bool SpeedBtn::MayChangeSpeed() const {
  auto* button = gameObject().GetComponent<engine::Button>();
  return button && button->interactable && !SceneValues::isGamePaused &&
         !scene().FindWithTag("Popup");
}

void SpeedBtn::Hold() {
  if (MayChangeSpeed()) engine().time().timeScale = kHeldTimeScale;
}

void SpeedBtn::LetGo() {
  if (pointerHolds_ || keyHolds_) return;
  if (MayChangeSpeed()) engine().time().timeScale = 1;
}

void SpeedBtn::OnPointerDown() {
  pointerHolds_ = true;
  Hold();
}

void SpeedBtn::OnPointerUp() {
  pointerHolds_ = false;
  LetGo();
}

void SpeedBtn::OnUpdate() {
  auto* input = engine().GetSystem<engine::Input>();
  if (!input) return;
  const bool held = GameKeys::SpeedHeld(*input);
  // Acts on changes of the key alone. The flag is stored before LetGo, which reads it and would
  // otherwise return early.
  if (held == keyHolds_) return;
  keyHolds_ = held;
  if (held) {
    Hold();
  } else {
    LetGo();
  }
  // The button shows pressed while the key holds it (the pointer sets its own press).
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    // A pointer still down keeps the pressed look after the key is released.
    button->pressed = (held && button->interactable) || pointerHolds_;
  }
}

}  // namespace brickfall
