#pragma once

#include "common/screen_corner_pin.hpp"
#include "engine/core/component.hpp"

namespace brickfall {

/// Pins an unbreakable brick to a top corner of the play field, just under the header: 4 % of
/// the screen width in from its side, 0.22 world units below the header's bottom edge.
class CornerBrick : public engine::Component, public ScreenCornerPin {
 public:
  static constexpr float kSideInset = 0.04f;
  static constexpr float kBelowHeader = 0.22f;

  bool topLeft = false;
  bool topRight = false;
  /// World height of the header's bottom edge, measured at start; 0 until then.
  float headerBottomPos = 0;

  void OnStart() override;
  /// Moves the brick to its corner; does nothing without a main camera.
  void GoToScreenCorner() override;
};

}  // namespace brickfall
