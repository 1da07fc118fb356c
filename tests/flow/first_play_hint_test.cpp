#include "flow/first_play_hint.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/ui/text_label.hpp"
#include "level/level_file.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

class FirstPlayHintTest : public testing_support::PlayFieldFixture {
 protected:
  /// Opens `id` (a small stand-in picture) and gives the hint's panel.
  engine::GameObject* Open(const std::string& id) {
    engine_->resources().AddBytes("levels/" + id, WriteLevelFile({BrickAt(2.2f, 3.45f)}));
    SceneValues::selectedLevelID = id;
    engine_->LoadSceneNow("LevelRoom");
    Frames(3);
    return engine_->scene().FindComponent<FirstPlayHint>()->panel.Get();
  }
};

TEST_F(FirstPlayHintTest, TheFirstPlayOfTheFirstLevelShowsItOnce) {
  engine::GameObject* panel = Open("a002");
  EXPECT_FALSE(panel->activeSelf()) << "only the first level";
  EXPECT_FALSE(GameDataManager::LoadData(*engine_).firstHintShown);

  panel = Open("a001");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(GameDataManager::LoadData(*engine_).firstHintShown) << "remembered at once";
  EXPECT_EQ(panel->FindChild("first-play-hint-text")->GetComponent<engine::TextLabel>()->text,
            "Drag from the ball to aim, release to launch. Catch the falling gems to earn stars.");

  panel = Open("a001");
  EXPECT_FALSE(panel->activeSelf()) << "never again";
}

TEST_F(FirstPlayHintTest, ItGoesWithTheLaunch) {
  engine::GameObject* panel = Open("a001");
  ASSERT_TRUE(panel->activeSelf());
  Seconds(2);
  ASSERT_TRUE(panel->activeSelf());
  Throw(FirstBall(), {0, -1}, 80);
  Frames(2);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace brickfall
