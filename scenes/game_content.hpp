#pragma once

namespace engine {
class Engine;
}

namespace brickfall {

/// Adds the engine systems the game runs on: physics, input, animation, sound and drawing. The
/// window, when there is one, is added by the executable.
void AddGameSystems(engine::Engine& engine);

/// Registers everything the game is made of with the engine: art, object templates and the two
/// scenes "MainMenu" and "LevelRoom".
void RegisterGameContent(engine::Engine& engine);

}  // namespace brickfall
