/*
 * Runs the menu scene through its three sections: the title, the list of packs and the levels of
 * one pack. Scene values set before LoadMenu decide where the menu opens, and the tests then move
 * with the menu's own methods, the back key or the pointer. Moves between sections take time, so a
 * test lets about half a second pass before it checks the result. Each section's way back is kept
 * on SceneValues::AndroidGoBackActions, which is empty at the title. Pack counts are tested apart,
 * on labels made by hand from a written save file.
 */
#include "menu/main_menu_ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/android_go_back_button.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "menu/menu_templates.hpp"
#include "menu/pack_levels_passed_checker.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

/// The real menu scene on a headless engine that does not draw.
class MainMenuTest : public testing_support::GameFixture {
 protected:
  MainMenuTest() {
    AddSystems();
    RegisterContent();
  }

  // The reference belongs to the scene just loaded, so a test that loads the menu again must go on
  // with the new one. Scene values the menu reads on opening have to be set before the call.
  MainMenuUI& LoadMenu() {
    engine_->LoadSceneNow("MainMenu");
    Frames(1);
    return *engine_->scene().FindComponent<MainMenuUI>();
  }
  void PressBack() {
    engine_->GetSystem<engine::Input>()->Feed(
        engine::InputEvent::KeyDown(engine::Input::kEscapeKey));
    Frames(1);
    // The release is fed without a frame of its own; the frames that the caller runs next deal
    // with it.
    engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::KeyUp(engine::Input::kEscapeKey));
  }
  // An empty reference counts as inactive. Only the object's own switch is read, not those of its
  // parents.
  static bool Active(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
  }
  // Names come in the order of menu.packs, so comparing with a list of one checks that the right
  // pack is shown and that no other is.
  static std::vector<std::string> ActiveLists(const MainMenuUI& menu) {
    std::vector<std::string> names;
    for (const auto& list : menu.packs) {
      if (Active(list)) names.push_back(list->name());
    }
    return names;
  }
  // The canvas stops taking the pointer while a section is changing, and this shows whether it
  // does so now.
  bool InputOn() const {
    return engine_->scene().Find("menu-canvas")->GetComponent<engine::Canvas>()->receivesPointer;
  }
  int Count(const std::string& line) const { return engine_->log().Count(line); }
};

TEST_F(MainMenuTest, AFreshStartShowsTheTitleWithNoHeartsAndNothingToGoBackTo) {
  MainMenuUI& menu = LoadMenu();
  EXPECT_TRUE(Active(menu.Seccion1));
  EXPECT_FALSE(Active(menu.Seccion2));
  EXPECT_FALSE(Active(menu.Seccion3));
  EXPECT_FALSE(Active(menu.heartsButton));
  EXPECT_TRUE(SceneValues::AndroidGoBackActions.empty());
  EXPECT_TRUE(InputOn());
  auto* figures = engine_->scene().Find("bg-figures")->GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(figures->isPlaying());
  EXPECT_GT(figures->particleCount(), 20) << "started as if it had run for 30 s";

  PressBack();
  EXPECT_EQ(Count(AndroidGoBackButton::kNothingToRun), 1);
  EXPECT_TRUE(Active(menu.Seccion1));
}

TEST_F(MainMenuTest, ComingBackFromALevelOpensItsPackOnce) {
  SceneValues::cameFromLevelRoom = true;
  // The letter h stands for the animals pack, so the menu opens straight on that list.
  SceneValues::selectedLevelID = "h007";
  MainMenuUI& menu = LoadMenu();
  EXPECT_TRUE(Active(menu.Seccion3));
  EXPECT_FALSE(Active(menu.Seccion1));
  EXPECT_TRUE(Active(menu.heartsButton));
  EXPECT_EQ(menu.seccion3PackTitle->text, "Animals pack");
  EXPECT_EQ(ActiveLists(menu), std::vector<std::string>{"animals-pack"});
  EXPECT_FALSE(SceneValues::cameFromLevelRoom);
  EXPECT_EQ(SceneValues::AndroidGoBackActions.size(), 1u);
  auto* content = engine_->scene().Find("third-section")->child(0);
  EXPECT_EQ(content->GetComponent<engine::RectTransform>()->anchoredPosition,
            MainMenuUI::kSectionContentPosition);

  // Goes all the way back to the title and in again: a flag still set would open the level list a
  // second time instead of the packs.
  menu.GoBackToLevelPacks();
  Seconds(0.6);
  menu.GoBackToMainMenu();
  Seconds(0.6);
  EXPECT_TRUE(Active(menu.Seccion1));
  EXPECT_TRUE(SceneValues::AndroidGoBackActions.empty());
  menu.GoToLevelPacks();
  Seconds(0.6);
  EXPECT_TRUE(Active(menu.Seccion2));
  EXPECT_FALSE(Active(menu.Seccion3)) << "the return was used up";
  EXPECT_TRUE(ActiveLists(menu).empty());
}

TEST_F(MainMenuTest, ABackPressInTheLevelListActsOnceUntilThePackListIsIn) {
  SceneValues::cameFromLevelRoom = true;
  SceneValues::selectedLevelID = "a003";
  MainMenuUI& menu = LoadMenu();
  int backClicks = 0;
  // Counts clicks on the section's real back button, since the back key is meant to work through
  // it.
  menu.seccion3BackButton->AddClickHandler([&backClicks] { ++backClicks; });

  PressBack();
  EXPECT_EQ(backClicks, 1);
  EXPECT_FALSE(menu.seccion3BackButton->interactable);
  EXPECT_FALSE(InputOn());
  EXPECT_EQ(menu.Seccion3->GetComponent<engine::Animator>()->GetInteger("state"), 1);
  // Each round runs five frames, so all five presses fall within the change of section, which is
  // still under way when the loop ends.
  for (int i = 0; i < 5; ++i) {
    PressBack();
    Frames(4);
  }
  EXPECT_EQ(backClicks, 1);
  // The action stays on the list during the change, so each press finds one to run, and the
  // disabled button ignores it.
  EXPECT_EQ(Count(AndroidGoBackButton::kNothingToRun), 0) << "the action ran and did nothing";
  EXPECT_TRUE(Active(menu.Seccion3));

  Seconds(0.2);
  EXPECT_TRUE(Active(menu.Seccion2));
  EXPECT_FALSE(Active(menu.Seccion3));
  EXPECT_TRUE(ActiveLists(menu).empty());
  EXPECT_TRUE(InputOn());
  // Two actions are on the list at this point; the press below returns to the title and leaves it
  // empty.
  EXPECT_EQ(SceneValues::AndroidGoBackActions.size(), 2u);

  PressBack();
  Seconds(0.6);
  EXPECT_TRUE(Active(menu.Seccion1));
  EXPECT_FALSE(Active(menu.heartsButton));
  EXPECT_TRUE(SceneValues::AndroidGoBackActions.empty());
}

TEST_F(MainMenuTest, EveryPackChoiceLeavesExactlyOneListShown) {
  MainMenuUI& menu = LoadMenu();
  menu.GoToLevelPacks();
  Seconds(0.6);
  EXPECT_TRUE(Active(menu.heartsButton));
  // "food" comes a second time to show that a pack opened before, and left, opens again as it did
  // at first.
  for (const char* pack : {"food", "flags", "food"}) {
    menu.GoToPackLevels(pack);
    Seconds(1.2);  // the list comes in, then its first previews
    EXPECT_EQ(ActiveLists(menu), std::vector<std::string>{std::string(pack) + "-pack"});
    EXPECT_EQ(menu.seccion3PackTitle->text, menu.seccion3PackTitles.at(pack));
    auto previews = engine_->scene().FindAllWithTag("LevelPreviewContainer");
    EXPECT_FALSE(previews.empty()) << pack;
    menu.GoBackToLevelPacks();
    // No frame runs between going back and this check, so the previews must be destroyed by the
    // call itself, not at the end of the animation.
    for (engine::GameObject* preview : previews) EXPECT_FALSE(preview->alive()) << "at once";
    Seconds(0.6);
    EXPECT_TRUE(ActiveLists(menu).empty());
  }
}

// The letter's case counts, so "A001" has no pack although a003 has one. An empty id gives no pack
// either.
TEST_F(MainMenuTest, ALevelIdFindsItsPackByItsFirstLetterOnly) {
  EXPECT_EQ(MainMenuUI::GetPackBySelectedLevelID("c012"), "videogames");
  EXPECT_EQ(MainMenuUI::GetPackBySelectedLevelID("j034"), "flags");
  EXPECT_EQ(MainMenuUI::GetPackBySelectedLevelID("A001"), std::nullopt);
  EXPECT_EQ(MainMenuUI::GetPackBySelectedLevelID("z001"), std::nullopt);
  EXPECT_EQ(MainMenuUI::GetPackBySelectedLevelID(""), std::nullopt);
}

TEST_F(MainMenuTest, PackCountsComeFromTheSaveFile) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, bool>> records;  // id, passed
    char16_t pack;
    const char* expected;
    bool ticked;  // the pack's check mark: only for a finished pack
  };
  std::vector<std::pair<std::string, bool>> allMainPassed;
  for (int i = 1; i <= 30; ++i) {
    std::string id = std::to_string(i);
    // Pads the number to three digits: 7 becomes a007 and 30 becomes a030. The padding length
    // holds for numbers of up to three digits.
    allMainPassed.push_back({"a" + std::string(3 - id.size(), '0') + id, true});
  }
  // Only the first letter is compared: ba01 contains an a but belongs elsewhere, so one of two
  // levels is passed and the label says "1/2". A pack without records reads "0/0" and gets no
  // tick, though none of its levels is left unpassed.
  const Case cases[] = {
      {"every level passed", allMainPassed, u'a', "30/30", true},
      {"no records of the pack", allMainPassed, u'j', "0/0", false},
      {"only the first letter counts",
       {{"a001", true}, {"a100", false}, {"ba01", true}},
       u'a',
       "1/2",
       false},
      {"nothing passed yet", {{"a001", false}, {"a002", false}}, u'a', "0/2", false},
  };
  for (const Case& c : cases) {
    // Starts from the loaded save and replaces only the levels, so the other data is written back
    // as it was.
    GameData data = GameDataManager::LoadData(*engine_);
    data.levels.clear();
    for (const auto& [id, passed] : c.records) {
      LevelData level;
      level.id = id;
      level.passed = passed;
      data.levels.push_back(level);
    }
    ASSERT_TRUE(GameDataManager::SaveData(*engine_, data));
    SceneValues::levels.reset();  // the label reads the file, not the shared copy

    engine::GameObject& label = engine_->scene().CreateObject("count");
    engine::GameObject& tick = engine_->scene().CreateObject("tick");
    // The label stays inactive while its parts are added, because the checker writes its text on
    // activation and needs packID and finishedMark by then. The text is checked right after
    // activation, with no frame between.
    label.SetActive(false);
    label.AddComponent<engine::TextLabel>();
    auto& checker = label.AddComponent<PackLevelsPassedChecker>();
    checker.packID = c.pack;
    checker.finishedMark = tick.ref();
    label.SetActive(true);
    EXPECT_EQ(label.GetComponent<engine::TextLabel>()->text, c.expected) << c.name;
    EXPECT_EQ(tick.activeSelf(), c.ticked) << c.name;
  }
}

TEST_F(MainMenuTest, ATapAnywhereOnTheHeartsPillOpensTheHeartsDialog) {
  // The count beside the icon, the icon, and the pill's rim all open it.
  for (const char* target : {"hearts-count", "heart-plus", "hearts-container"}) {
    // The menu is loaded afresh for each target, so the dialog opened by the previous tap is gone;
    // the assertion below makes sure of it.
    MainMenuUI& menu = LoadMenu();
    menu.GoToLevelPacks();
    Seconds(1);
    ASSERT_TRUE(Active(menu.heartsButton));
    ASSERT_EQ(engine_->scene().Find(kHeartsDialogClose), nullptr) << target;
    auto corners =
        engine_->scene().Find(target)->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Off the middle towards the pill's left end, where the count is.
    engine::Vec2 at = corners[0] * 0.6f + corners[2] * 0.4f;
    auto* input = engine_->GetSystem<engine::Input>();
    // The pointer is moved there before it is pressed, and the press and the release get frames of
    // their own, so the two make one tap.
    input->Feed(engine::InputEvent::PointerMove(at));
    input->Feed(engine::InputEvent::PointerDown(at));
    Frames(1);
    input->Feed(engine::InputEvent::PointerUp(at));
    Frames(2);
    EXPECT_NE(engine_->scene().Find(kHeartsDialogClose), nullptr) << "a tap on " << target;
  }
}

}  // namespace
}  // namespace brickfall
