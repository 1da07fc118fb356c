#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/ui/text_label.hpp"

namespace brickfall {

/// A label that shows the hearts count as "x{0}" when it starts.
class GetHeartsButton : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> numberOfHearts;

  void OnStart() override;
};

}  // namespace brickfall
