#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// A vertical scroll bar laid out on its object's rectangle. `value` runs from 0 (bottom of the
/// list) to 1 (top of the list); `size` is the handle's share of the bar. A scroll area linked
/// to it (ScrollRect::SetVerticalScrollbar) follows the value and keeps it up to date.
class Scrollbar : public Component {
 public:
  using Handler = std::function<void(float value)>;

  /// The handle's length as a fraction of the bar, 0 to 1; set by a linked scroll area.
  float size = 0.2f;

  float value() const { return value_; }
  /// Sets the value, clamped to 0..1, and tells every handler, even when it did not change (so
  /// a linked list is moved to match).
  void SetValue(float value);
  /// Sets the value without telling the handlers; for the linked scroll area's own updates.
  void SetValueWithoutNotify(float value);
  void AddValueChangedHandler(Handler handler) { handlers_.push_back(std::move(handler)); }

  /// Moves the handle's centre to `screenPoint` (screen pixels), as dragging it does.
  void DragTo(Vec2 screenPoint);

 private:
  float value_ = 1;
  std::vector<Handler> handlers_;
};

}  // namespace engine
