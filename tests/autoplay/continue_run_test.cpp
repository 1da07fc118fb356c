#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "autoplay/autoplayer.hpp"
#include "engine/core/engine.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

/// The play scene with scripted adverts that fill, or with the house adverts.
class ContinueRunTest : public testing_support::PlayFieldFixture,
                        public ::testing::WithParamInterface<AdvertSource> {
 protected:
  ContinueRunTest() : PlayFieldFixture(GetParam()) {}
};

// With no heart left the last ball is lost; the built-in player taps the continue window's
// advert button, watches the advert (closing a house advert once it is earned), and the play
// goes on to the end.
TEST_P(ContinueRunTest, AWatchedAdvertContinuesTheGameToTheEnd) {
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
  bool sawHouseAdvert = false;
  bool resumed = false;
  for (int frame = 0; frame < 60 * 600 && !SceneValues::isLevelComplete; ++frame) {
    Frames(1);
    bool window = engine_->scene().FindWithTag("Popup") != nullptr;
    if (window) sawWindow = true;
    if (engine_->scene().Find("house-advert")) sawHouseAdvert = true;
    if (sawWindow && !window && !resumed) {
      resumed = true;
      EXPECT_FLOAT_EQ(engine_->time().timeScale, 1);
      EXPECT_FLOAT_EQ(engine_->time().fixedDeltaTime, 0.02f);
      EXPECT_EQ(Balls().size(), 1u) << "a new ball, served without a heart";
    }
  }
  EXPECT_TRUE(sawWindow);
  EXPECT_EQ(sawHouseAdvert, GetParam() == AdvertSource::kHouse);
  EXPECT_TRUE(resumed);
  EXPECT_GE(SceneValues::gameOver, 1);
  EXPECT_EQ(SceneValues::hearts, 0);
  EXPECT_EQ(GameDataManager::LoadData(*engine_).hearts, 0);
  EXPECT_TRUE(SceneValues::isLevelComplete) << "the level is finished after the continue";
}

INSTANTIATE_TEST_SUITE_P(Adverts, ContinueRunTest,
                         ::testing::Values(AdvertSource::kFill, AdvertSource::kHouse),
                         [](const auto& info) {
                           return info.param == AdvertSource::kFill ? "Scripted" : "House";
                         });

}  // namespace
}  // namespace brickfall
