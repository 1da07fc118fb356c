#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// Slides its object sideways at a constant speed and wraps it from one side of the field to
/// the other; the level builder adds it to bricks whose level object asks for it. The wrap
/// points are the field's left and right edges under the main camera, whatever the window's
/// width (the fields' values hold in a scene without a camera).
class MovingLoop : public engine::Component {
 public:
  /// World units per second of game time.
  float speed = 0;
  /// Direction: right when true.
  bool goRight = false;
  /// World x of the left and right wrap points; refitted to the field's edges every frame.
  float leftPositionLimit = -4;
  float rightPositionLimit = 4;

  /// Each frame: refits the wrap points, moves, and wraps past an edge.
  void OnUpdate() override;

 private:
  void FitToField();
};

}  // namespace brickfall
