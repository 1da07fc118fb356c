#pragma once

#include <ostream>
#include <string>

namespace brickfall {

/// The level tool's picture of the game's art, to look at after changing it: every sprite atlas
/// drawn into a labelled contact sheet (each sprite fitted to its cell, with its in-game size in
/// the cell's corner), and a still of a play field at a phone window's pixel size, every sprite
/// at its in-game size and tint.
struct ArtSheet {
  /// Writes `folder`/art-sheet.png and `folder`/art-still.png, making the folder if needed.
  /// Returns the process exit code; says what went wrong on `errors`.
  static int Write(const std::string& folder, std::ostream& errors);

  /// Writes the game's icon, `size` × `size` pixels (16 to 1024), as a PNG to `path`: a wall of
  /// bricks, the ball and the paddle on the play field's blue, the picture within the middle
  /// 80 %, so that a launcher may cut it to a circle. Returns the process exit code.
  static int WriteIcon(int size, const std::string& path, std::ostream& errors);
};

}  // namespace brickfall
