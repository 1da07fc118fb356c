#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// Sits with a trigger collider on a child of a level item and tells the item when it comes
/// into the visible area of its list (the trigger tagged "ShowPreview") and when it leaves it.
class LeveltemVisibilityChecker : public engine::Component {
 public:
  static constexpr const char* kVisibleAreaTag = "ShowPreview";

  /// Shows the item's preview when the area entered is the visible one, hides it otherwise.
  void OnTriggerEntered(engine::GameObject& other) override;
  /// Hides the item's preview, whatever was left. This also arrives when the list is hidden,
  /// since hiding it removes the colliders.
  void OnTriggerLeft(engine::GameObject& other) override;
};

}  // namespace brickfall
