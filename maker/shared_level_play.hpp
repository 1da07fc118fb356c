#pragma once

#include <string>

#include "engine/services/cloud_levels.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// Plays a level fetched from the cloud: its picture is read again by the game's own reader
/// (and must fit the field) before anything of it is used, then it plays as one's own level,
/// under the key "shared:" and its code, and the play goes back to the menu. Answers "" when it
/// starts, or the reason for the player when the level cannot be played.
std::string PlaySharedLevel(engine::Engine& engine, const engine::CloudLevels::Level& level);

/// The key a shared level plays under.
std::string SharedLevelKey(const std::string& code);

}  // namespace brickfall
