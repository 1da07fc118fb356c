#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "level/level_draft.hpp"
#include "state/level_data.hpp"

namespace brickfall {

/// The maker's field: the grid of a level being made drawn where the play field puts it, in
/// the level's look: its bricks and blocks, a faint square for each empty cell, the hidden
/// capsules, arrows beside the sliding rows, the light, the cursor, and the two corner bricks
/// when the look's level number is odd (as the play scene adds them).
class MakerGridView : public engine::Component {
 public:
  /// Builds the cells for a grid of `columns` columns.
  void Build(int columns);
  /// Shows `draft` in `look`, with the cursor at (`cursorRow`, `cursorColumn`).
  void Show(const LevelDraft& draft, const LevelData& look, int cursorRow, int cursorColumn);

  /// The cell under the world point `world`; false when it is outside the grid.
  bool CellAt(engine::Vec2 world, int& row, int& column) const;

 private:
  struct Cell {
    engine::Ref<engine::SpriteRenderer> piece;
    engine::Ref<engine::SpriteRenderer> capsule;
    /// The brick's mark, while the player has brick marks on.
    engine::Ref<engine::SpriteRenderer> mark;
  };
  engine::SpriteRenderer& Sprite(const std::string& name, const std::string& atlas,
                                 const std::string& sprite, engine::Vec2 at, float size, int order);

  int columns_ = 0;
  std::vector<Cell> cells_;
  std::vector<engine::Ref<engine::SpriteRenderer>> arrows_;
  engine::Ref<engine::SpriteRenderer> light_;
  engine::Ref<engine::SpriteRenderer> cursor_;
  /// The corner bricks that levels of an odd-numbered look have, left and right.
  engine::Ref<engine::SpriteRenderer> corners_[2];
};

}  // namespace brickfall
