#pragma once

#include "engine/component.hpp"

namespace brickfall {

/// Slides its object sideways at a constant speed and wraps it from one side of the field to
/// the other; the level builder adds it to bricks whose level object asks for it.
class MovingLoop : public engine::Component {
 public:
  /// World units per second of game time.
  float speed = 0;
  /// Direction: right when true.
  bool goRight = false;
  /// World x of the left and right wrap points.
  float leftPositionLimit = -4;
  float rightPositionLimit = 4;

  void OnUpdate() override;
};

}  // namespace brickfall
