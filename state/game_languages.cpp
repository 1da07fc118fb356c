/*
 * Settles which language the game's texts appear in and loads the matching catalogue.
 * LoadPlayerSettings runs the whole chain: settings from the save file into SceneValues::settings,
 * then ApplyPlayerLanguage, which asks PlayerLanguage for one code and loads only when that code
 * differs from the one last requested.
 */
#include "state/game_languages.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/i18n/system_languages.hpp"
#include "engine/i18n/translations.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

const std::vector<GameLanguage>& GameLanguages() {
  static const std::vector<GameLanguage> kLanguages = {{"en", "English"},
                                                       {"de", "Deutsch"},
                                                       {"fr", "Français"},
                                                       {"es", "Español"},
                                                       {"pt_BR", "Português (Brasil)"},
                                                       {"ru", "Русский"}};
  return kLanguages;
}

bool IsGameLanguage(const std::string& code) {
  const auto& languages = GameLanguages();
  return std::any_of(languages.begin(), languages.end(),
                     [&code](const GameLanguage& language) { return code == language.code; });
}

std::string PlayerLanguage(const engine::Engine& engine) {
  const std::string& chosen = SceneValues::settings.language;
  // An empty choice is not in the list, so it falls through to the system's languages, as does a
  // code the game does not have.
  if (IsGameLanguage(chosen)) return chosen;
  std::vector<std::string> codes;
  for (const GameLanguage& language : GameLanguages()) codes.emplace_back(language.code);
  std::string matched = engine::SystemLanguages::Match(engine.device().PreferredLanguages(), codes);
  return matched.empty() ? std::string("en") : matched;
}

void LoadPlayerSettings(engine::Engine& engine) {
  SceneValues::settings = GameDataManager::LoadData(engine).settings;
  // Must follow the assignment above: PlayerLanguage reads the choice from the shared settings,
  // not from the file.
  ApplyPlayerLanguage(engine);
}

void ApplyPlayerLanguage(engine::Engine& engine) {
  std::string wanted = PlayerLanguage(engine);
  // A language whose catalogue could not be read is not tried again at every scene.
  if (wanted == engine::Translations::requested()) return;
  engine::Translations::Load(engine.resources(), engine.log(), wanted);
}

}  // namespace brickfall
