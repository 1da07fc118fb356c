#include "flow/speed_btn.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

bool SpeedBtn::MayChangeSpeed() const {
  auto* button = gameObject().GetComponent<engine::Button>();
  return button && button->interactable && !SceneValues::isGamePaused &&
         !scene().FindWithTag("Popup");
}

void SpeedBtn::OnPointerDown() {
  if (MayChangeSpeed()) engine().time().timeScale = kHeldTimeScale;
}

void SpeedBtn::OnPointerUp() {
  if (MayChangeSpeed()) engine().time().timeScale = 1;
}

}  // namespace brickfall
