/*
 * Merges the command line's setting options into the stored game data: it loads the whole record,
 * changes only the fields whose option is non-empty, and saves the record back.
 */
#include "app/setting_options.hpp"

#include "state/game_data_manager.hpp"

namespace brickfall {

void SaveSettingOptions(engine::Engine& engine, const Options& options) {
  if (options.language.empty() && options.brickMarks.empty() && options.calmMotion.empty()) {
    return;
  }
  GameData record = GameDataManager::LoadData(engine);
  PlayerSettings& settings = record.settings;
  if (!options.language.empty()) {
    // An empty string stands for "system"; another value, such as "en", is stored as given.
    settings.language = options.language == "system" ? std::string() : options.language;
  }
  if (!options.brickMarks.empty()) settings.brickMarks = options.brickMarks == "on";
  if (options.calmMotion == "system") settings.calmMotion.reset();
  if (options.calmMotion == "on" || options.calmMotion == "off") {
    settings.calmMotion = options.calmMotion == "on";
  }
  GameDataManager::SaveData(engine, record);
}

}  // namespace brickfall
