/*
 * Chooses the offer when the dialog starts: 1 heart gives kOfferTwo, 2 hearts give kOfferOne.
 */
#include "flow/get_hearts_window.hpp"

#include "state/scene_values.hpp"

namespace brickfall {

void GetHeartsWindow::OnStart() {
  if (engine::TextLabel* label = text.Get()) {
    label->text = SceneValues::hearts < 2 ? kOfferTwo : kOfferOne;
  }
}

}  // namespace brickfall
