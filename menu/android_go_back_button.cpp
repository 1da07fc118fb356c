#include "menu/android_go_back_button.hpp"

#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void AndroidGoBackButton::OnUpdate() {
  const auto* input = engine().GetSystem<engine::Input>();
  if (input && input->backKeyPressed()) GoBack();
}

void AndroidGoBackButton::GoBack() {
  auto& actions = SceneValues::AndroidGoBackActions;
  // A copy: the action may push or pop entries while it runs.
  SceneValues::BackAction top = actions.empty() ? nullptr : actions.back();
  if (!top || !top()) engine().log().Info(kNothingToRun);
}

}  // namespace brickfall
