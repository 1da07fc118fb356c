#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "level/level_object_data.hpp"
#include "protocol/level_picture.hpp"

namespace brickfall {

/// The commands of the level tool. Each returns the process exit code and writes what went
/// wrong, naming the file (and line and column where it applies), to `errors`.
struct LevelTool {
  /// Most pixels of a PNG picture decoded: far more than the field's cells, far less than memory.
  static constexpr long long kMaxPicturePixels = 1024 * 1024;

  /// The level objects of a picture that fits the field, in build order, as Build writes them.
  static std::vector<LevelObjectData> Records(const protocol::LevelPicture& picture);

  /// Makes a level file from a picture: a text picture, or a PNG (".png"). No partial output is
  /// ever left: the file is written whole or not at all.
  static int Build(const std::string& picturePath, const std::string& outputPath,
                   std::ostream& errors);
  /// Lists the records of a level file.
  static int Show(const std::string& levelPath, std::ostream& out, std::ostream& errors);
  /// Draws a level file as a level preview would, into a PNG.
  static int Render(const std::string& levelPath, const std::string& outputPath,
                    std::ostream& errors);
  /// Draws several level files, ten to a row and labelled with their ids, into one PNG.
  static int Sheet(const std::vector<std::string>& levelPaths, const std::string& outputPath,
                   std::ostream& errors);
};

}  // namespace brickfall
