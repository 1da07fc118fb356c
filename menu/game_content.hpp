#pragma once

namespace engine {
class Engine;
}

namespace brickfall {

/// Registers everything the game is made of with the engine: art, object templates and the two
/// scenes "MainMenu" and "LevelRoom".
void RegisterGameContent(engine::Engine& engine);

}  // namespace brickfall
