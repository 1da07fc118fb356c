/*
 * Keeps the hearts count and its plus offer in step with SceneValues::hearts. A refresh is a
 * routine that waits first and reads the hearts only afterwards, so it shows their value at the
 * end of the delay.
 */
#include "flow/get_hearts_bar.hpp"

#include "common/hearts_text.hpp"
#include "common/sprite_atlas_setter.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void GetHeartsBar::OnStart() {
  StartRoutine(UpdateHeartsBarNumber());
}

engine::RoutineStep GetHeartsBar::UpdateHeartsBarNumber() {
  // The step is called twice: the first call sets `waited` and asks for the delay, the second
  // refreshes and ends. `mutable` lets the flag survive between calls.
  return [this, waited = false]() mutable {
    if (!waited) {
      waited = true;
      return engine::Wait::RealSeconds(kRefreshDelaySeconds);
    }
    Refresh();
    return engine::Wait::Done();
  };
}

void GetHeartsBar::Refresh() {
  // Without a parent the icon's own object is searched instead.
  engine::GameObject* holder = gameObject().parent() ? gameObject().parent() : &gameObject();
  auto* label = holder->GetComponentInChildren<engine::TextLabel>(true);
  if (label) label->text = HeartsText(SceneValues::hearts);
  auto* button = holder->GetComponentInChildren<engine::Button>(true);
  auto* setter = gameObject().GetComponent<SpriteAtlasSetter>();
  auto* animator = gameObject().GetComponent<engine::Animator>();

  bool offer = SceneValues::hearts <= kMostHeartsWithOffer;
  if (setter) setter->SetSprite(offer ? "heart-plus" : "heart-plus-disabled");
  if (animator) animator->SetEnabled(offer);
  if (label) label->color = offer ? engine::Color{1, 1, 1, 1} : kFullColor;
  if (button) button->interactable = offer;
}

}  // namespace brickfall
