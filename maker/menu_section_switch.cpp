/*
 * Swaps one menu section for another in two steps: the old one loses the pointer and starts
 * leaving at once, and a delayed call then hides it and shows the next. Sections and buttons are
 * held as refs, since they may be gone when that call runs.
 */
#include "maker/menu_section_switch.hpp"

#include "common/utilities.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

/// Game time a transition lasts, seconds, as the menu's.
constexpr float kTransitionSeconds = 0.5f;

// The switch sits on the parent canvas, so it affects everything on that canvas.
void SetPointer(engine::GameObject* section, bool on) {
  engine::GameObject* canvas = section ? section->parent() : nullptr;
  if (auto* receiver = canvas ? canvas->GetComponent<engine::Canvas>() : nullptr) {
    receiver->receivesPointer = on;
  }
}

}  // namespace

void ShowMenuSection(engine::Ref<engine::GameObject> to, engine::Ref<engine::Button> backButton) {
  engine::GameObject* section = to.Get();
  if (!section) return;
  if (auto* animator = section->GetComponent<engine::Animator>()) animator->SetInteger("state", 0);
  section->SetActive(true);
  SetPointer(section, true);
  // A disabled button still gives true, without a click; false means the button is gone.
  SceneValues::AndroidGoBackActions.push_back([backButton] {
    engine::Button* target = backButton.Get();
    if (!target) return false;
    if (target->interactable) target->Click();
    return true;
  });
}

void SwitchMenuSection(engine::Component& owner, engine::Ref<engine::GameObject> from,
                       engine::Ref<engine::GameObject> to, engine::Ref<engine::Button> backButton,
                       bool popBack) {
  engine::GameObject* leaving = from.Get();
  // Without a leaving section, `to` is not shown either.
  if (!leaving) return;
  SetPointer(leaving, false);
  if (auto* animator = leaving->GetComponent<engine::Animator>()) animator->SetInteger("state", 1);
  // Popped now, while the new action is pushed only after the delay.
  if (popBack && !SceneValues::AndroidGoBackActions.empty()) {
    SceneValues::AndroidGoBackActions.pop_back();
  }
  owner.StartRoutine(Utilities::Delay(
      [from, to, backButton] {
        if (engine::GameObject* gone = from.Get()) gone->SetActive(false);
        ShowMenuSection(to, backButton);
      },
      kTransitionSeconds));
}

}  // namespace brickfall
