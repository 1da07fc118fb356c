#pragma once

#include "engine/services/http_transport.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// Adds the engine systems the game runs on: physics, input, animation, sound, drawing, the save
/// notices and the cloud client, whose answers are taken within `cloudLimits`. The window, when
/// there is one, is added by the executable.
void AddGameSystems(engine::Engine& engine, const engine::HttpLimits& cloudLimits = {});

/// Registers everything the game is made of with the engine: art, object templates and the two
/// scenes "MainMenu" and "LevelRoom".
void RegisterGameContent(engine::Engine& engine);

}  // namespace brickfall
