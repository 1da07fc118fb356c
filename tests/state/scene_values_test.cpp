/*
 * Tests the static values that scenes share: what they start as, what a reset clears, and how a
 * level is looked up. ResetValues ends one play and must leave progress and selection alone,
 * whereas RestoreStartValues puts back the start state. Since the values are static, they outlive
 * a single test, and the fixture restores them on both sides of each one.
 */
#include "state/scene_values.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace brickfall {
namespace {

// Restoring before a test guards it from values left by others; restoring afterwards keeps its own
// from reaching later tests in the same process.
class SceneValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { SceneValues::RestoreStartValues(); }
  void TearDown() override { SceneValues::RestoreStartValues(); }
};

TEST_F(SceneValuesTest, StartsWithNoProgressLoaded) {
  EXPECT_FALSE(SceneValues::levels.has_value());
  EXPECT_EQ(SceneValues::hearts, 0);
  EXPECT_EQ(SceneValues::sfxVolume, 1);
  EXPECT_EQ(SceneValues::musicVolume, 0);
  EXPECT_EQ(SceneValues::levelItemPreviewQueue, 1);
  EXPECT_FLOAT_EQ(SceneValues::brickDropQueue, 0.001f);
  EXPECT_FALSE(SceneValues::selectedLevelID.has_value());
  EXPECT_TRUE(SceneValues::AndroidGoBackActions.empty());
}

TEST_F(SceneValuesTest, ResetClearsThePlayAndKeepsTheProgress) {
  // The engine lives until the test ends, so the paddle still exists when its reference is
  // checked, and an empty reference can come only from the reset.
  engine::Engine engine;
  engine::GameObject& paddle = engine.scene().CreateObject("ff-platform");

  // The play values set here differ from what the reset should leave, so a field it skips shows up
  // below.
  SceneValues::totalBricks = 40;
  SceneValues::brokenBricks = 12;
  SceneValues::dropsPickedUp = 9;
  SceneValues::gameOver = 2;
  SceneValues::isGamePaused = true;
  SceneValues::dropsPercentage = 22;
  SceneValues::brickDropQueue = 0.007f;
  SceneValues::bombRunning = SceneValues::bulletsRunning = true;
  SceneValues::fastForwardRunning = SceneValues::fireballRunning = true;
  SceneValues::fastForwardPlatformInstantiated = paddle.ref();
  SceneValues::fastForwardCalls = SceneValues::bombCalls = 3;
  // The four counts are later checked by their sum. No selection from 3, 3, -1 and -1 adds up to
  // zero, so a count left uncleared cannot be hidden by another.
  SceneValues::bulletsCalls = SceneValues::fireballCalls = -1;
  SceneValues::isLevelComplete = true;
  SceneValues::AndroidGoBackActions.push_back([] { return true; });
  // Progress and selection survive a reset.
  SceneValues::hearts = 3;
  SceneValues::sfxVolume = 0;
  SceneValues::selectedLevelID = "c012";
  SceneValues::selectedLevel = LevelData("c012", true, true, {1, 2, 3}, {4, 5, 6}, 1, false);
  // Copies the selected level, so that one has to be set first.
  SceneValues::levels = std::vector<LevelData>{*SceneValues::selectedLevel};
  SceneValues::cameFromLevelRoom = true;
  SceneValues::levelItemPreviewQueue = 4;
  SceneValues::secondsPlayed = 77;

  SceneValues::ResetValues();

  EXPECT_EQ(SceneValues::totalBricks, 0);
  EXPECT_EQ(SceneValues::brokenBricks, 0);
  EXPECT_EQ(SceneValues::dropsPickedUp, 0);
  EXPECT_EQ(SceneValues::gameOver, 0);
  EXPECT_FALSE(SceneValues::isGamePaused);
  EXPECT_EQ(SceneValues::dropsPercentage, 0);
  EXPECT_FLOAT_EQ(SceneValues::brickDropQueue, 0.001f);
  EXPECT_FALSE(SceneValues::bombRunning || SceneValues::bulletsRunning ||
               SceneValues::fastForwardRunning || SceneValues::fireballRunning);
  EXPECT_FALSE(SceneValues::fastForwardPlatformInstantiated);
  EXPECT_EQ(SceneValues::fastForwardCalls + SceneValues::bombCalls + SceneValues::bulletsCalls +
                SceneValues::fireballCalls,
            0);
  EXPECT_FALSE(SceneValues::isLevelComplete);
  EXPECT_TRUE(SceneValues::AndroidGoBackActions.empty());

  EXPECT_EQ(SceneValues::hearts, 3);
  EXPECT_EQ(SceneValues::sfxVolume, 0);
  EXPECT_EQ(SceneValues::selectedLevelID, "c012");
  ASSERT_TRUE(SceneValues::selectedLevel.has_value());
  EXPECT_EQ(SceneValues::selectedLevel->id, "c012");
  ASSERT_TRUE(SceneValues::levels.has_value());
  EXPECT_EQ(SceneValues::levels->size(), 1u);
  EXPECT_TRUE(SceneValues::cameFromLevelRoom);
  EXPECT_EQ(SceneValues::levelItemPreviewQueue, 4);
  EXPECT_EQ(SceneValues::secondsPlayed, 77);
}

TEST_F(SceneValuesTest, FindLevelTakesTheFirstMatch) {
  // No levels are loaded yet, and the lookup must answer null for that just as for an unknown id.
  EXPECT_EQ(SceneValues::FindLevel("a001"), nullptr);
  // The two entries share an id and differ in the passed flag, which tells which one was found.
  SceneValues::levels = std::vector<LevelData>{
      LevelData("a001", false, true, {}, {}, 1, false),
      LevelData("a001", true, true, {}, {}, 1, false),
  };
  ASSERT_NE(SceneValues::FindLevel("a001"), nullptr);
  EXPECT_FALSE(SceneValues::FindLevel("a001")->passed);
  EXPECT_EQ(SceneValues::FindLevel("b001"), nullptr);
}

}  // namespace
}  // namespace brickfall
