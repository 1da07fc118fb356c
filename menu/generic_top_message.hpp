#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/ui/shadow.hpp"
#include "platform/ui/text_label.hpp"

namespace brickfall {

/// The component of the top-message template: its text and the soft shadow behind it.
class GenericTopMessage : public engine::Component {
 public:
  engine::Ref<engine::Shadow> shadow;
  engine::Ref<engine::TextLabel> message;
};

}  // namespace brickfall
