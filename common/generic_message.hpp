#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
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
