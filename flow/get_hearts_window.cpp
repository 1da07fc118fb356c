#include "flow/get_hearts_window.hpp"

#include "state/scene_values.hpp"
#include "state/tr.hpp"

namespace brickfall {

void GetHeartsWindow::OnStart() {
  if (engine::TextLabel* label = text.Get()) {
    // The English texts are kOfferTwo and kOfferOne.
    int lives = SceneValues::hearts < 2 ? 2 : 1;
    label->text = Format(
        TrN("Watch an ad video and get {0} live!", "Watch an ad video and get {0} lives!", lives),
        lives);
  }
}

}  // namespace brickfall
