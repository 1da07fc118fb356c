#pragma once

#include "engine/core/math.hpp"
#include "protocol/level_picture.hpp"

namespace brickfall {

/// Where a level picture's cells lie in the play field, in world units. The camera shows 5 units
/// from the centre to the top; the header covers the top 1.1 units; the paddle runs at y = -3.3
/// and a new ball waits at y = -2.36. Pictures stay inside the columns and rows below, which keeps
/// them clear of the header, of the corner bricks of odd-numbered levels and of the launch area.
struct FieldLayout {
  /// Distance between neighbouring cells.
  static constexpr float kCellSize = 0.25f;
  /// Local scale of a brick or block in a cell (its sprite is 1 × 1 unit), leaving a thin gap.
  static constexpr float kBrickScale = 0.24f;
  /// Centre height of the picture's top row.
  static constexpr float kTopRowY = 3.45f;
  static constexpr int kMaxColumns = protocol::kMaxPictureColumns;
  static constexpr int kMaxRows = protocol::kMaxPictureRows;
  /// Local scale of a capsule hidden in a brick, relative to the brick.
  static constexpr float kHiddenCapsuleScale = 1.5f;

  /// The centre of cell (`row`, `column`) of a picture `columns` wide, centred on x = 0. Rows
  /// and columns may be fractional (the light anchor).
  static engine::Vec2 CellCentre(float row, float column, int columns) {
    float left = -0.5f * float(columns - 1) * kCellSize;
    return {left + column * kCellSize, kTopRowY - row * kCellSize};
  }
};

}  // namespace brickfall
