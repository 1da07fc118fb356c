#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brickfall {

/// What one character of a level picture stands for.
struct PictureCell {
  enum class Kind { kEmpty, kBrick, kUnbreakableBrick, kUnbreakableCircle };
  Kind kind = Kind::kEmpty;
  std::string brickColor;  ///< palette name, for bricks
  bool capsule = false;    ///< the brick hides a capsule
};

/// A row that slides sideways in a loop.
struct MovingRow {
  int row = 0;  ///< 0 is the top row
  bool right = true;
  float speed = 1;  ///< world units per second of game time
};

/// A level drawn as text: a legend that maps characters to bricks and blocks, a grid of those
/// characters, rows that slide, and the anchor of the level's light.
///
///     # Level a001: a heart
///     legend:
///       r = brickRed
///       R = brickDarkRed
///       y = brickDarkYellow capsule
///       # = unbreakable
///       o = circle
///     moving: 5 right 1.2
///     light: 3 6.5
///     grid:
///       .rr.rr.
///       rRRrRRr
///
/// '.' and ' ' are always empty. `moving` takes a row (0 is the top), "left" or "right", and a
/// speed (above 0, at most 10); `light` takes a row and a column, which may be fractional and lie
/// within the largest grid the field holds. Lines starting with '#' are
/// comments, except inside the grid, where '#' is a character like any other.
struct LevelPicture {
  std::map<char, PictureCell> legend;
  std::vector<std::string> grid;
  std::vector<MovingRow> movingRows;
  std::optional<std::pair<float, float>> light;  ///< row, column

  int rows() const { return int(grid.size()); }
  int columns() const { return grid.empty() ? 0 : int(grid.front().size()); }
};

/// An error in a picture, with where it is (line and column from 1; 0 when not tied to a place).
struct PictureError {
  std::string message;
  int line = 0;
  int column = 0;
};

/// Reads a text picture; on failure `error` says what and where.
std::optional<LevelPicture> ParseLevelPicture(const std::string& text, PictureError* error);

}  // namespace brickfall
