#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// A button label that shows the player's hearts as "x{0}" when it starts.
class GetHeartsButton : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> numberOfHearts;

  void OnStart() override;
};

}  // namespace brickfall
