/*
 * Checks how the levels of a save are merged with the game's own catalogue. Each test saves a
 * record, runs GameDataLoader::CompareNewLevels and loads the file again. Levels are paired by
 * position: id and progress come from the save, colours and light from the catalogue, records the
 * save lacks are appended, and extra ones are kept.
 */
#include "state/game_data_loader.hpp"

#include <gtest/gtest.h>

#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

class GameDataLoaderTest : public testing_support::GameFixture {
 protected:
  GameData SavedWith(std::vector<LevelData> levels) {
    GameData data = GameData::CreateDefaultData(engine_->device().Now());
    data.levels = std::move(levels);
    // A default record has 1 heart, so a merge that started over from a fresh record would show.
    data.hearts = 2;
    GameDataManager::SaveData(*engine_, data);
    return data;
  }
};

TEST_F(GameDataLoaderTest, MergeAppendsTakesColoursAndKeepsProgress) {
  std::vector<LevelData> catalogue = LevelData::CreateDefaultLevelsData();
  ASSERT_GE(catalogue.size(), 3u);
  // Saved as passed yet locked, so the unlocked flag expected below can only come from the merge.
  LevelData first("a001", true, false, {1, 1, 1}, {2, 2, 2}, 0.5f, true);
  first.stars = 4;
  LevelData second("a002", true, true, {3, 3, 3}, {4, 4, 4}, 0.3f, true);
  second.stars = 2;
  SavedWith({first, second});

  GameDataLoader::CompareNewLevels(*engine_);

  GameData merged = GameDataManager::LoadData(*engine_);
  ASSERT_EQ(merged.levels.size(), catalogue.size());
  EXPECT_EQ(merged.hearts, 2);
  // A pack's first level is always unlocked; progress stays, colours come from the catalogue.
  EXPECT_TRUE(merged.levels[0].unlocked);
  EXPECT_TRUE(merged.levels[0].passed);
  EXPECT_EQ(merged.levels[0].stars, 4);
  EXPECT_EQ(merged.levels[0].bgcolor, catalogue[0].bgcolor);
  EXPECT_EQ(merged.levels[0].globallight, catalogue[0].globallight);
  EXPECT_EQ(merged.levels[0].glowball, catalogue[0].glowball);
  EXPECT_EQ(merged.levels[1].stars, 2);
  EXPECT_EQ(merged.levels[1].bcolor, catalogue[1].bcolor);
  // The missing records arrive as the catalogue has them.
  for (std::size_t i = 2; i < catalogue.size(); ++i) EXPECT_EQ(merged.levels[i], catalogue[i]);
  // The merge also leaves its result in memory, and that copy must agree with the file.
  ASSERT_TRUE(SceneValues::levels.has_value());
  EXPECT_EQ(*SceneValues::levels, merged.levels);
  EXPECT_EQ(engine_->log().Count("Checking for new levels"), 1);
}

TEST_F(GameDataLoaderTest, MergePairsByPositionAndKeepsExtraRecords) {
  std::vector<LevelData> saved = LevelData::CreateDefaultLevelsData();
  saved[1].id = "zz99";  // paired by position, not by id
  // One record more than the catalogue has: it has no partner to take colours from, so it must
  // keep its own 9, 9, 9.
  saved.push_back(LevelData("k001", true, true, {9, 9, 9}, {9, 9, 9}, 1, false));
  SavedWith(saved);

  GameDataLoader::CompareNewLevels(*engine_);

  GameData merged = GameDataManager::LoadData(*engine_);
  ASSERT_EQ(merged.levels.size(), saved.size());
  EXPECT_EQ(merged.levels[1].id, "zz99");
  EXPECT_EQ(merged.levels.back().id, "k001");
  EXPECT_EQ(merged.levels.back().bgcolor, (LevelColor{9, 9, 9}));
}

}  // namespace
}  // namespace brickfall
