#pragma once

namespace brickfall {

/// The walls of the play field as a resize reaches them: the play field's wall builder
/// (SetColliderSize, on the main camera) implements it.
class ScreenEdgeWalls {
 public:
  virtual ~ScreenEdgeWalls() = default;
  /// Places the walls on the edges of the screen as it now is.
  virtual void GenerateCollidersAcrossScreen() = 0;
};

}  // namespace brickfall
