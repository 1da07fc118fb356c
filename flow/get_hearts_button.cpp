/*
 * Writes the hearts count into the button's label once, at start, if a label is set.
 */
#include "flow/get_hearts_button.hpp"

#include "common/hearts_text.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void GetHeartsButton::OnStart() {
  if (engine::TextLabel* label = numberOfHearts.Get()) {
    label->text = HeartsText(SceneValues::hearts);
  }
}

}  // namespace brickfall
