#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brickfall::protocol {

/// The largest grid a picture may have: the columns and rows of the play field that stay clear
/// of the header, the corner bricks and the launch area.
inline constexpr int kMaxPictureColumns = 18;
inline constexpr int kMaxPictureRows = 17;
/// Fastest a row may slide, in world units per second of game time.
inline constexpr float kMaxMovingSpeed = 10;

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
///     look: h012
///     grid:
///       .rr.rr.
///       rRRrRRr
///
/// '.' and ' ' are always empty; a legend's other characters are printable ASCII, and a brick
/// names one of the sixteen brick colours (brick_colors.hpp). `moving` takes a row (0 is the
/// top; each row at most once), "left" or "right", and a speed (above 0, at most
/// kMaxMovingSpeed); `light` (at most once) takes a row and a column, which may be fractional and
/// lie within the largest grid the field holds; `look` (at most once) names the catalogue level
/// whose background, accent colour and global light the level takes (the level tool leaves it to
/// the catalogue: a shipped level's look is its own). Lines starting with '#' are comments, except
/// inside the grid, where '#' is a character like any other. Grid lines keep their indentation
/// relative to the first one. The text is UTF-8 without control characters (tabs aside), and
/// lines end in "\n" or "\r\n".
struct LevelPicture {
  std::map<char, PictureCell> legend;
  std::vector<std::string> grid;
  std::vector<MovingRow> movingRows;
  std::optional<std::pair<float, float>> light;  ///< row, column
  std::optional<std::string> look;               ///< a catalogue level id, such as "h012"

  int rows() const { return int(grid.size()); }
  int columns() const { return grid.empty() ? 0 : int(grid.front().size()); }
};

/// An error in a picture, with where it is (line and column from 1; 0 when not tied to a place).
/// The message is plain text that quotes at most a few printable characters of the picture, so
/// that it may be shown or sent as it stands.
struct PictureError {
  std::string message;
  int line = 0;
  int column = 0;
};

/// Reads a text picture; on failure `error` says what and where.
std::optional<LevelPicture> ParseLevelPicture(std::string_view text, PictureError* error);

/// Whether a picture fits the play field (at most kMaxPictureColumns × kMaxPictureRows) and has
/// a breakable brick to break; when not, `error` says why.
bool FitsField(const LevelPicture& picture, PictureError* error);

/// A picture from outside (a shared level, a file the player imports), as both the game and the
/// server take it: at most kMaxLevelPictureBytes (cloud_api.hpp), readable, fitting the field.
/// None, with `error` saying why, otherwise.
std::optional<LevelPicture> CheckLevelPicture(std::string_view text, PictureError* error);

/// `error` as one line: "line 4, column 5: unknown character 'x'".
std::string DescribePictureError(const PictureError& error);

}  // namespace brickfall::protocol
