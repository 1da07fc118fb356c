#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/ui/rect_transform.hpp"

namespace brickfall {

/// Draws a scroll bar's state: moves and sizes the handle rectangle inside the bar's rectangle
/// from the bar's value and size, and hides the bar while the list fits its view.
class ScrollbarHandle : public engine::Component {
 public:
  /// The handle, a child of the bar stretched across its width.
  engine::Ref<engine::RectTransform> handle;

  void OnUpdate() override;
};

}  // namespace brickfall
