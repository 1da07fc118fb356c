#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/rect_transform.hpp"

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
