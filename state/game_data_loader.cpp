/*
 * Fills the shared state from the save and, in the main menu, brings the saved levels in line with
 * the catalogue, then shares and saves the merged list.
 */
#include "state/game_data_loader.hpp"

#include "engine/core/engine.hpp"
#include "state/game_data_manager.hpp"
#include "state/level_id.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void GameDataLoader::OnCreated() {
  SceneValues::LoadGameDataValues(engine());
  if (engine().activeSceneName() == "MainMenu") CompareNewLevels(engine());
}

void GameDataLoader::CompareNewLevels(engine::Engine& engine) {
  engine.log().Info("Checking for new levels");
  std::vector<LevelData> saved = GameDataManager::LoadData(engine).levels;
  std::vector<LevelData> catalogue = LevelData::CreateDefaultLevelsData();
  const std::size_t savedCount = saved.size();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    // With 3 saved and 5 catalogue levels, indexes 3 and 4 are copied whole; saved levels beyond
    // the catalogue's end stay untouched.
    if (i >= savedCount) {
      saved.push_back(catalogue[i]);
      continue;
    }
    LevelData& level = saved[i];
    if (LevelNumber(level.id) == 1) level.unlocked = true;
    level.bgcolor = catalogue[i].bgcolor;
    level.bcolor = catalogue[i].bcolor;
    level.globallight = catalogue[i].globallight;
    level.glowball = catalogue[i].glowball;
  }
  // Set before saving, so the game has the merged levels even when the write fails.
  SceneValues::levels = saved;

  GameData record = GameDataManager::LoadData(engine);
  record.levels = std::move(saved);
  GameDataManager::SaveData(engine, record);
}

}  // namespace brickfall
