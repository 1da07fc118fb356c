#pragma once

namespace brickfall {

/// An object pinned to a corner of the screen, as a resize reaches it: the play field's corner
/// bricks (CornerBrick, tagged "CornerBrick") implement it.
class ScreenCornerPin {
 public:
  virtual ~ScreenCornerPin() = default;
  /// Moves the object back to its corner of the screen as it now is.
  virtual void GoToScreenCorner() = 0;
};

}  // namespace brickfall
