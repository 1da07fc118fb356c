#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// The component of the top-message template: its text and the soft shadow behind it.
class GenericTopMessage : public engine::Component {
 public:
  engine::Ref<engine::Shadow> shadow;
  engine::Ref<engine::TextLabel> message;
};

}  // namespace brickfall
