#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// A button label that shows the player's hearts as "x{0}" when it starts.
class GetHeartsButton : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> numberOfHearts;

  void OnStart() override;
};

}  // namespace brickfall
