#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/level_object_data.hpp"

namespace brickfall {

/// What reading a level file gave: the objects in file order, or an error.
struct LevelFileContent {
  std::vector<LevelObjectData> objects;
  std::string error;  ///< empty when the file was read
  bool ok() const { return error.empty(); }
};

/// Encodes a level's objects, in order, as a level file.
std::vector<std::uint8_t> WriteLevelFile(const std::vector<LevelObjectData>& objects);

/// Decodes a level file. Content that is not a level file (damaged, cut short, another kind of
/// file) gives an error and no objects.
LevelFileContent ReadLevelFile(const std::vector<std::uint8_t>& bytes);

}  // namespace brickfall
