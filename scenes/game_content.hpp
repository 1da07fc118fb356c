#pragma once

#include "engine/services/http_transport.hpp"

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace brickfall {

enum class Drawing { kOn, kOff };

/// Adds the engine systems a level plays on: physics, input (its pointer finds colliders through
/// the physics), animation, sound, drawing (or a renderer that draws nothing, for a run no one
/// sees) and the save notices.
void AddPlaySystems(engine::Engine& engine, Drawing drawing);

/// Adds the engine systems the game runs on: physics, input, animation, sound, drawing, the save
/// notices and the cloud client, whose answers are taken within `cloudLimits`. The window, when
/// there is one, is added by the executable.
void AddGameSystems(engine::Engine& engine, const engine::HttpLimits& cloudLimits = {});

/// Registers everything the game is made of with the engine: art, object templates and the
/// scenes "MainMenu", "LevelRoom" and "LevelMaker".
void RegisterGameContent(engine::Engine& engine);
/// The same, with the art that `art` holds (its atlases share their pictures) instead of
/// drawing it again: for a second engine beside the first, such as a level's proof.
void RegisterGameContent(engine::Engine& engine, const engine::Resources& art);

}  // namespace brickfall
