#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace brickfall {

/// Lays a user-interface element's box collider over the element as it is drawn: the object's
/// world position goes to the centre of its rectangle and the collider's size to the
/// rectangle's, in world units of the main camera. So list areas and the tiles scrolling through
/// them meet through trigger contacts. Put it on a leaf object: moving the object moves the world
/// position of its children too.
class UiTriggerArea : public engine::Component {
 public:
  /// Share of the rectangle's width and height the collider covers, so neighbouring tiles do
  /// not touch.
  engine::Vec2 coverage{1, 1};

  /// Follows the rectangle from the moment the object is shown, before the next physics step.
  void OnEnabled() override { Follow(); }
  void OnUpdate() override { Follow(); }
  /// Moves the object and sizes the collider now.
  void Follow();
};

}  // namespace brickfall
