#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/level_object_data.hpp"

namespace brickfall {

/// Largest magnitude of any number in a level file: positions and scales in world units, speeds
/// in world units per second. The play field is about 6 by 10 units.
constexpr float kMaxLevelMagnitude = 100;

/// What reading a level file gave: the objects in file order, or an error.
struct LevelFileContent {
  std::vector<LevelObjectData> objects;
  std::string error;  ///< empty when the file was read
  bool ok() const { return error.empty(); }
};

/// Encodes a level's objects, in order, as a level file.
std::vector<std::uint8_t> WriteLevelFile(const std::vector<LevelObjectData>& objects);

/// Decodes a level file. Content that is not a level file (damaged, cut short, another kind of
/// file), or that holds a number that is not finite or beyond kMaxLevelMagnitude, gives an error
/// and no objects.
LevelFileContent ReadLevelFile(const std::vector<std::uint8_t>& bytes);

}  // namespace brickfall
