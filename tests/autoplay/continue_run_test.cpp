#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "autoplay/autoplayer.hpp"
#include "engine/engine.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

class ContinueRunTest : public testing_support::PlayFieldFixture {};

// With no heart left the last ball is lost; the built-in player taps the continue window's
// advert button, the scripted advert is watched, and the play goes on to the end.
TEST_F(ContinueRunTest, AWatchedAdvertContinuesTheGameToTheEnd) {
  engine_->AddSystem(std::make_unique<Autoplayer>(3));
  std::vector<LevelObjectData> bricks;
  for (int i = 0; i < 6; ++i) bricks.push_back(BrickAt(-0.75f + 0.3f * float(i), 2));
  OpenLevel(bricks);
  SceneValues::hearts = 0;
  GameData data = GameDataManager::LoadData(*engine_);
  data.hearts = 0;
  GameDataManager::SaveData(*engine_, data);
  Throw(FirstBall(), {1.5f, -4.2f}, -90);

  bool sawWindow = false;
  bool resumed = false;
  for (int frame = 0; frame < 60 * 600 && !SceneValues::isLevelComplete; ++frame) {
    Frames(1);
    bool window = engine_->scene().FindWithTag("Popup") != nullptr;
    if (window) sawWindow = true;
    if (sawWindow && !window && !resumed) {
      resumed = true;
      EXPECT_FLOAT_EQ(engine_->time().timeScale, 1);
      EXPECT_FLOAT_EQ(engine_->time().fixedDeltaTime, 0.02f);
      EXPECT_EQ(Balls().size(), 1u) << "a new ball, served without a heart";
    }
  }
  EXPECT_TRUE(sawWindow);
  EXPECT_TRUE(resumed);
  EXPECT_GE(SceneValues::gameOver, 1);
  EXPECT_EQ(SceneValues::hearts, 0);
  EXPECT_EQ(GameDataManager::LoadData(*engine_).hearts, 0);
  EXPECT_TRUE(SceneValues::isLevelComplete) << "the level is finished after the continue";
}

}  // namespace
}  // namespace brickfall
