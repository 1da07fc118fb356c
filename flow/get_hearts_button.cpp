#include "flow/get_hearts_button.hpp"

#include <string>

#include "state/scene_values.hpp"

namespace brickfall {

void GetHeartsButton::OnStart() {
  if (engine::TextLabel* label = numberOfHearts.Get()) {
    label->text = "x" + std::to_string(SceneValues::hearts);
  }
}

}  // namespace brickfall
