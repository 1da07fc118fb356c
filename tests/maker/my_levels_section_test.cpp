/*
 * Walks through the player's own levels in the menu: removing one, playing one and opening one in
 * the maker. SetUp saves two levels and clicks its way to the section, so the test starts with
 * both tiles on screen. The steps build on each other: the first level is removed, and the second
 * is then used for playing and editing. Stored levels are listed anew after each removal step, so
 * the disk is checked as well as the tiles.
 */
#include "maker/my_levels_section.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/buttons_clicks.hpp"
#include "level/own_level_text.hpp"
#include "maker/confirm_prompt.hpp"
#include "maker/level_maker.hpp"
#include "maker/maker_texts.hpp"
#include "maker/own_levels.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

namespace texts = maker_texts;

/// The menu with two levels of the player's in the data folder, at My levels.
class MyLevelsSectionTest : public testing_support::GameFixture {
 protected:
  // The levels have to be saved before the menu loads. Each has a single row of two bricks, which
  // gives the brick count expected during play.
  void SetUp() override {
    for (const char* name : {"Arch", "Bridge"}) {
      std::string error;
      std::optional<LevelDraft> draft = OwnLevelText::Read(
          std::string("# name: ") + name + "\nlegend:\n  r = brickRed\ngrid:\n  rr\n", &error);
      ASSERT_TRUE(draft) << error;
      // Save gets an empty id and fills in the new one, so the test can name the tiles by it.
      ids_.emplace_back();
      ASSERT_TRUE(OwnLevels(*engine_).Save(ids_.back(), *draft, &error)) << error;
    }
    AddSystems();
    RegisterContent();
    engine_->LoadSceneNow("MainMenu");
    Frames(2);
    // Each click starts a change of view, and the second that follows lets it finish before the
    // next button is looked for.
    Click("play-button");
    Seconds(1);
    Click("my-levels-button");
    Seconds(1);
  }
  void Click(const std::string& name) {
    EXPECT_TRUE(ButtonsClicks::ClickButtonNamed(*engine_, name)) << name;
    Frames(1);
  }
  // An object can exist while it or a parent is switched off, so finding it by name isn't enough
  // to call it shown.
  bool Shown(const std::string& name) {
    engine::GameObject* object = engine_->scene().Find(name);
    return object && object->alive() && object->activeInHierarchy();
  }
  std::string Message() {
    engine::GameObject* object = engine_->scene().Find("my-levels-message");
    return object->GetComponent<engine::TextLabel>()->text;
  }
  std::vector<std::string> ids_;
};

TEST_F(MyLevelsSectionTest, TilesOpenTheMakerPlayAndRemoveOnlyOnceConfirmed) {
  ASSERT_TRUE(Shown("my-level-" + ids_[0]));
  ASSERT_TRUE(Shown("my-level-" + ids_[1]));

  // Removing asks first; Cancel keeps the level.
  Click("my-level-remove-" + ids_[0]);
  ASSERT_TRUE(Shown(ConfirmPrompt::kName));
  // The first round ends with Cancel and must leave both levels in place. The second round
  // confirms, and one level is left.
  Click(ConfirmPrompt::kCancelButton);
  Frames(2);
  EXPECT_EQ(OwnLevels(*engine_).List().size(), 2u);
  Click("my-level-remove-" + ids_[0]);
  Click(ConfirmPrompt::kConfirmButton);
  Frames(2);
  EXPECT_EQ(OwnLevels(*engine_).List().size(), 1u);
  EXPECT_FALSE(Shown("my-level-" + ids_[0]));
  // The message names the removed level, although its file is gone by now.
  EXPECT_EQ(Message(), texts::Format(texts::kRemoved, {"Arch"}));

  // The play button plays it; the menu comes back to My levels after it.
  Click("my-level-play-" + ids_[1]);
  Seconds(1);
  ASSERT_EQ(engine_->activeSceneName(), "LevelRoom");
  Seconds(1.5);
  EXPECT_EQ(SceneValues::totalBricks, 2);
  // Unlike a test play from the maker, a level started here returns to the real main menu. My
  // levels must be open again without another click.
  ButtonsClicks::Find(*engine_)->LoadScene("MainMenu");
  Seconds(1.5);
  ASSERT_EQ(engine_->activeSceneName(), "MainMenu");
  EXPECT_TRUE(Shown(MyLevelsSection::kSectionName));
  EXPECT_TRUE(Shown("my-level-" + ids_[1]));

  // The tile opens the maker on it.
  Click("my-level-" + ids_[1]);
  Seconds(1);
  ASSERT_EQ(engine_->activeSceneName(), LevelMaker::kSceneName);
  // The maker is found in the new scene, and both its draft and its id must belong to the level of
  // the clicked tile.
  LevelMaker* maker = engine_->scene().Find("level-maker")->GetComponent<LevelMaker>();
  EXPECT_EQ(maker->draft().name(), "Bridge");
  EXPECT_EQ(maker->levelId(), ids_[1]);
}

}  // namespace
}  // namespace brickfall
