#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// The component of the message dialog template: puts a text into the dialog.
class GenericMessage : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> message;

  void SetMessage(const std::string& messageSent) {
    if (engine::TextLabel* label = message.Get()) label->text = messageSent;
  }
};

}  // namespace brickfall
