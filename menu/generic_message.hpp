#pragma once

#include <string>

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/ui/text_label.hpp"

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
