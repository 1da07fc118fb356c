#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// Sits on a scroll area's content rectangle and brings the list back to its top whenever the
/// list is shown.
class ScrollAreaScrollTop : public engine::Component {
 public:
  /// Far below any list, canvas units; the scroll area's clamping lifts the content from there
  /// to the top of the list.
  static constexpr float kFarBelow = -99999;

  /// Runs on creation too, since the engine enables a component right after creating it.
  void OnEnabled() override { ScrollAreaToTheTop(); }
  /// Keeps the content's horizontal place and moves it far down.
  void ScrollAreaToTheTop();
};

}  // namespace brickfall
