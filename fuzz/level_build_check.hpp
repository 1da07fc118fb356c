#pragma once

#include "fuzz_check.hpp"
#include "level/level_file.hpp"
#include "level/level_tool.hpp"
#include "level/picture_placement.hpp"

namespace brickfall::fuzz {

/// What the level tool builds from a picture the game can read: when `picture` fits the field,
/// its level file reads back as the same objects.
inline void RequireBuildsReadably(const protocol::LevelPicture& picture) {
  if (!protocol::FitsField(picture, nullptr)) return;
  std::vector<LevelObjectData> records = LevelTool::Records(picture);
  LevelFileContent read = ReadLevelFile(WriteLevelFile(records));
  Require(read.ok(), "a picture that fits builds a level file the game reads");
  Require(read.objects == records, "the level file holds what the picture placed");
}

}  // namespace brickfall::fuzz
