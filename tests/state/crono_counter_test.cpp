/*
 * Runs a CronoCounter in a test engine and watches SceneValues::secondsPlayed, the shared value it
 * counts up. Time is driven by Frames() and Seconds(), so the expected counts are exact.
 */
#include "state/crono_counter.hpp"

#include <gtest/gtest.h>

#include "protocol/cloud_api.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

class CronoCounterTest : public testing_support::GameFixture {};

TEST_F(CronoCounterTest, CountsRealSecondsAfterTheLeadIn) {
  SceneValues::secondsPlayed = 100;
  engine_->scene().CreateObject("crono").AddComponent<CronoCounter>();
  Frames(1);  // starts
  Seconds(4.9);
  EXPECT_EQ(SceneValues::secondsPlayed, 100);
  engine_->time().timeScale = 0;  // paused play still counts
  // With the 4.9 s before, 7.95 s have passed and three seconds are counted, which fits counts at
  // about 5, 6 and 7 s.
  Seconds(3.05);
  EXPECT_EQ(SceneValues::secondsPlayed, 103);
  engine_->time().timeScale = 0.05f;
  // Ten seconds at this scale are half a second of game time, yet all ten count.
  Seconds(10);
  EXPECT_EQ(SceneValues::secondsPlayed, 113);
}

TEST_F(CronoCounterTest, StopsAtTheLongestPlayTimeInsteadOfOverflowing) {
  SceneValues::secondsPlayed = protocol::kMaxSecondsPlayed - 2;
  engine_->scene().CreateObject("crono").AddComponent<CronoCounter>();
  Frames(1);
  // Ten seconds past the lead-in would exceed the limit by far from a start only 2 below it.
  Seconds(5 + 10);
  EXPECT_EQ(SceneValues::secondsPlayed, protocol::kMaxSecondsPlayed);
}

TEST_F(CronoCounterTest, SavesWhenTheAppLosesFocus) {
  engine_->scene().CreateObject("crono").AddComponent<CronoCounter>();
  SceneValues::secondsPlayed = 321;
  engine_->NotifyFocus(true);
  // Gaining focus saves nothing, so the file does not yet hold the 321.
  EXPECT_EQ(GameDataManager::LoadData(*engine_).secondsPlayed, 0);
  engine_->NotifyFocus(false);
  EXPECT_EQ(GameDataManager::LoadData(*engine_).secondsPlayed, 321);
}

}  // namespace
}  // namespace brickfall
