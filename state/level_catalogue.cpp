/*
 * Gives a new, empty list of level records on each call.
 */
#include "state/level_data.hpp"

namespace brickfall {

std::vector<LevelData> LevelData::CreateDefaultLevelsData() { return {}; }

}  // namespace brickfall
