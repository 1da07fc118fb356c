#include "common/android_go_back_button.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void AndroidGoBackButton::OnUpdate() {
  auto* input = engine().GetSystem<engine::Input>();
  if (input && input->backKeyPressed()) RunTopAction();
}

void AndroidGoBackButton::RunTopAction() {
  auto& actions = SceneValues::AndroidGoBackActions;
  // A copy: the action may push or pop entries while it runs.
  SceneValues::BackAction top = actions.empty() ? SceneValues::BackAction{} : actions.back();
  if (!top || !top()) engine().log().Info(kNothingToRun);
}

}  // namespace brickfall
