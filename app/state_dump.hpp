#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace brickfall {

/// The game's state as JSON: the scene and clocks, every shared state field under its own name,
/// the active buttons with their screen rectangles (viewport fractions), the paddle and balls,
/// the save file as it reads back now, and the debug log.
nlohmann::ordered_json DumpState(engine::Engine& engine);

}  // namespace brickfall
