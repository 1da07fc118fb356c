#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace brickfall {

/// A language the game's texts come in: its code ("pt_BR") and its name as its speakers write it.
struct GameLanguage {
  const char* code;
  const char* name;
};

/// English first (the game's own text), then the translations shipped under locale/.
const std::vector<GameLanguage>& GameLanguages();
/// Whether `code` is one of them.
bool IsGameLanguage(const std::string& code);

/// The language the player reads: the one chosen in the settings, else the first the system
/// asks for that the game has, else English.
std::string PlayerLanguage(const engine::Engine& engine);
/// Puts the player's language in use, reading its catalogue when another one is in use.
void ApplyPlayerLanguage(engine::Engine& engine);
/// Reads the player's settings from the save file into the shared state and puts their
/// language in use: a scene's builder does this first, since its texts and motion follow them.
void LoadPlayerSettings(engine::Engine& engine);

}  // namespace brickfall
