/*
 * Every test saves a catalogue with Save, opens the result window with Complete at a chosen drop
 * percentage, and then checks the window's fields, the data read back through GameDataManager, or
 * engine state such as the clock, the log and the active scene. Save has to come first, because
 * Complete looks the level up in SceneValues::levels, which Save fills. The window is shared
 * through window_, which NextButtonShown and Close read. Tests that loop over cases close it
 * before the next case opens another.
 */
#include "flow/level_complete.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "common/buttons_clicks.hpp"
#include "common/save_notice_board.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "powerups/power_up_generator.hpp"
#include "scenes/game_content.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/file_permission_guard.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
class PowerUpGenerator;

namespace {

/// A stand-in for the capsule spawner: the window only switches its behaviour off.

/// A saved catalogue, a selected level and a drop percentage; then the window opens on its own,
/// as the ball opens it.
class LevelCompleteTest : public testing_support::GameFixture {
 protected:
  LevelCompleteTest() {
    // Animation only: the stars and the button hiding are what the window shows.
    engine_->AddSystem(std::make_unique<engine::AnimationSystem>());
    RegisterContent();
  }

  /// Saves the catalogue changed by `edit`, and mirrors it in memory as the play scene does.
  void Save(const std::function<void(GameData&)>& edit = {}) {
    // Starting again from the default catalogue keeps a loop's cases apart: stars or unlocks from
    // one case do not reach the next.
    GameData data = GameData::CreateDefaultData(engine_->device().Now());
    if (edit) edit(data);
    // A failed ASSERT leaves only this helper. The calling test would run on, with
    // SceneValues::levels not updated.
    ASSERT_TRUE(GameDataManager::SaveData(*engine_, data));
    SceneValues::levels = data.levels;
  }
  // The reference points into `data`, so an edit through it changes what Save writes. An unknown
  // id throws, which fails the test at once instead of letting it check the wrong level.
  static LevelData& Level(GameData& data, const std::string& id) {
    for (LevelData& level : data.levels) {
      if (level.id == id) return level;
    }
    throw std::runtime_error("no level " + id);
  }
  // Returned by value because the loaded data ends with this call. LoadData also hands back
  // progress that could not be written, so this is not always what the file holds; the failed-save
  // test depends on that.
  LevelData Stored(const std::string& id) {
    GameData data = GameDataManager::LoadData(*engine_);
    return Level(data, id);
  }

  /// Completes `id` with `percentage` % of the drops caught.
  LevelComplete& Complete(const std::string& id, float percentage) {
    // The selection and the percentage are set before the window exists, since it works out its
    // result from them as it starts. The id must be in the list that Save mirrored.
    SceneValues::selectedLevelID = id;
    SceneValues::selectedLevel = *SceneValues::FindLevel(id);
    SceneValues::dropsPercentage = percentage;
    engine::GameObject& window =
        engine_->scene().Instantiate(engine_->resources().Template("ui/level-complete"));
    window_ = window.ref();
    // One frame is enough for the window to count its stars and save, so callers may check both as
    // soon as this returns. The returned reference is valid only until the window is destroyed.
    Frames(1);
    return *window.GetComponent<LevelComplete>();
  }
  // A missing button and an inactive one both count as not shown. The window must still be open,
  // as window_ is followed without a check.
  bool NextButtonShown() {
    engine::GameObject* next = window_.Get()->FindDescendant("next-level-btn");
    return next && next->activeSelf();
  }
  void Close() {
    if (engine::GameObject* window = window_.Get()) engine_->scene().Destroy(*window);
    Frames(1);
  }
  // Each match overwrites the one before, so this gives the pack's last level in catalogue order,
  // or an empty string if no id starts with the letter.
  static std::string LastOfPack(char pack) {
    std::string last;
    for (const LevelData& level : LevelData::CreateDefaultLevelsData()) {
      if (level.id[0] == pack) last = level.id;
    }
    return last;
  }

  engine::Ref<engine::GameObject> window_;
};

TEST_F(LevelCompleteTest, StarsComeFromThePercentageAndTheLevelIsPassedWhatever) {
  // The pairs sit on both sides of each step of 18 points: 53 % gives 2 stars and 54 % gives 3.
  // The steps end at 90 % with 5 stars, so 100 % earns no more.
  const std::pair<float, int> cases[] = {{0, 0},  {17, 0}, {18, 1}, {35, 1}, {36, 2}, {53, 2},
                                         {54, 3}, {71, 3}, {72, 4}, {89, 4}, {90, 5}, {100, 5}};
  for (auto [percentage, stars] : cases) {
    // Without a new save, `passed` would still be true from the case before and its check would
    // prove nothing.
    Save();
    LevelComplete& window = Complete("a004", percentage);
    EXPECT_EQ(window.starsObtained, stars) << percentage;
    LevelData stored = Stored("a004");
    EXPECT_EQ(stored.stars, stars) << percentage;
    EXPECT_TRUE(stored.passed) << percentage;
    EXPECT_TRUE(SceneValues::FindLevel("a004")->passed) << "the in-memory list follows";
    Close();
  }
}

TEST_F(LevelCompleteTest, AWorseReplayKeepsTheBestStarsAndStillSaves) {
  // A replay at 40 % earns 2 stars, fewer than the 4 saved here. Hearts and seconds played have
  // nothing to do with the result and show that the rest of the record survives the write.
  Save([](GameData& data) {
    Level(data, "a001").stars = 4;
    Level(data, "a001").passed = true;
    data.hearts = 3;
    data.secondsPlayed = 812;
  });
  Complete("a001", 40);
  GameData saved = GameDataManager::LoadData(*engine_);
  EXPECT_EQ(Level(saved, "a001").stars, 4);
  EXPECT_TRUE(Level(saved, "a001").passed);
  EXPECT_TRUE(Level(saved, "a002").unlocked) << "the record was written";
  EXPECT_EQ(saved.hearts, 3);
  EXPECT_EQ(saved.secondsPlayed, 812);
}

TEST_F(LevelCompleteTest, UnlockingTheNextLevel) {
  struct Case {
    std::string completed;
    std::string locked;  // a level locked beforehand, besides the catalogue's
    std::string next;    // the level that must end unlocked; empty for none
    bool nextButton;
    const char* firstOfPack;
  };
  std::string lastOfCatalogue = LevelData::CreateDefaultLevelsData().back().id;
  const Case cases[] = {
      {"a001", "", "a002", true, "First of pack id: a001 and index: 0"},
      {"a006", "", "a007", true, "First of pack id: a001 and index: 0"},
      {LastOfPack('a'), "b001", "b001", true, "First of pack id: a001 and index: 0"},
      {lastOfCatalogue, "", "", false, nullptr},
  };
  for (const Case& c : cases) {
    // Ids are a letter and three digits, so comparing them as text gives their order within a
    // pack: "a006" is below "a010".
    Save([&](GameData& data) {
      for (LevelData& level : data.levels) {
        // Every earlier level of the pack open, as a player who got here in order has them.
        if (level.id[0] == c.completed[0] && level.id <= c.completed) level.unlocked = true;
      }
      // This comes after the loop that opens levels. If the next level were open already, its
      // unlocking could not be seen.
      if (!c.locked.empty()) Level(data, c.locked).unlocked = false;
    });
    GameData before = GameDataManager::LoadData(*engine_);
    // The log keeps growing over the cases and three of them expect the same line, so only the
    // increase is checked.
    int logged = c.firstOfPack ? engine_->log().Count(c.firstOfPack) : 0;
    Complete(c.completed, 50);
    if (c.firstOfPack) {
      EXPECT_EQ(engine_->log().Count(c.firstOfPack), logged + 1) << c.completed;
    }
    GameData after = GameDataManager::LoadData(*engine_);
    // Going through the whole catalogue catches an unlock too many as well as a missing one. An
    // empty `next` matches no id, so after the last level nothing may change.
    for (std::size_t i = 0; i < after.levels.size(); ++i) {
      bool expected = before.levels[i].unlocked || after.levels[i].id == c.next;
      EXPECT_EQ(after.levels[i].unlocked, expected) << c.completed << " " << after.levels[i].id;
    }
    // The button is hidden with a delay, so a check made right away would find it shown in every
    // case.
    Seconds(1);
    EXPECT_EQ(NextButtonShown(), c.nextButton) << c.completed;
    EXPECT_FALSE(engine_->log().Contains("Should not unlock")) << c.completed;
    Close();
  }
}

TEST_F(LevelCompleteTest, ALevelOpenedEarlyUnlocksNothingAndHidesTheNextButton) {
  Save([](GameData& data) {
    Level(data, "a002").unlocked = true;
    Level(data, "a005").unlocked = true;  // unlocked early: a003 and a004 are still locked
  });
  // 95 % is worth 5 stars, so the gap at a003 and a004 is the only thing that holds back a006. The
  // stars and the pass still count.
  LevelComplete& window = Complete("a005", 95);
  EXPECT_TRUE(window.levelNotUnlockedInRange);
  EXPECT_EQ(engine_->log().Count("First of pack id: a001 and index: 0"), 1);
  EXPECT_EQ(engine_->log().Count("Should not unlock the next level."), 1);
  LevelData stored = Stored("a005");
  EXPECT_TRUE(stored.passed);
  EXPECT_EQ(stored.stars, 5);
  EXPECT_FALSE(Stored("a006").unlocked);
  // The window slows the clock to 0.05, so 0.01 s of game time lasts 0.2 s of real time. The
  // single frame run by Complete is too short for that.
  EXPECT_TRUE(NextButtonShown()) << "hidden after 0.01 s of slow game time";
  Seconds(1);
  EXPECT_FALSE(NextButtonShown());
}

TEST_F(LevelCompleteTest, ThreeStarsShineOneEvery300Milliseconds) {
  Save();
  LevelComplete& window = Complete("a004", 60);
  ASSERT_EQ(window.starsObtained, 3);
  std::map<int, double> shoneAt;  // star -> real time it began to shine, from the window's start
  double start = engine_->time().realtime;
  // The state is read before each frame is run, and only a star's first sighting is kept. Real
  // time is used because game time runs at a twentieth of its speed here, and the tolerance of
  // 0.02 s allows for looking once a frame.
  for (int frame = 0; frame < 90; ++frame) {
    for (int star = 0; star < 5; ++star) {
      if (!shoneAt.count(star) && window.stars[std::size_t(star)]->IsInState("shine")) {
        shoneAt[star] = engine_->time().realtime - start;
      }
    }
    Frames(1);
  }
  ASSERT_EQ(shoneAt.size(), 3u) << "stars 3 and 4 stay unlit";
  EXPECT_NEAR(shoneAt[0], 0.0, 0.02);
  EXPECT_NEAR(shoneAt[1], 0.3, 0.02);
  EXPECT_NEAR(shoneAt[2], 0.6, 0.02);
}

TEST_F(LevelCompleteTest, TheWindowFreezesThePlayBehindIt) {
  Save();
  engine::GameObject& hud = engine_->scene().CreateObject("ui");
  auto& hudCanvas = hud.AddComponent<engine::Canvas>();
  auto& spawner =
      engine_->scene().CreateObject("power-up-generator").AddComponent<PowerUpGenerator>();
  // The window finds the spawner through this reference and switches it off while opening, so both
  // the spawner and the "ui" canvas must be in place before Complete.
  SceneValues::puGenerator = spawner.ref<PowerUpGenerator>();

  Complete("a004", 50);
  EXPECT_FALSE(hudCanvas.receivesPointer);
  EXPECT_FALSE(spawner.enabled());
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.05f);
  EXPECT_FLOAT_EQ(engine_->time().fixedDeltaTime, 0.001f);
}

TEST_F(LevelCompleteTest, AFailedSaveIsToldAndTheResultKept) {
  testing_support::FilePermissionGuard permissions;
  if (!permissions.active()) GTEST_SKIP() << "file permissions cannot be made to bind";
  engine_->AddSystem(std::make_unique<SaveNoticeBoard>());
  // This save has to succeed, so it is made while the folder can still be written. It becomes the
  // old record that the last check finds.
  Save();
  // A data folder that takes no new file, as a full or read-only disk: every save fails.
  const std::filesystem::path folder = engine_->device().DataDirectory();
  namespace fs = std::filesystem;
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  Complete("a004", 95);
  Frames(1);
  // Write access comes back before the checks, so a failing one does not leave the folder locked.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(ShownTopMessage(),
            "Your progress could not be saved. Free some disk space; the game will try again.");
  EXPECT_TRUE(Stored("a004").passed) << "kept in memory";
  EXPECT_EQ(Stored("a004").stars, 5);

  // Dropping the progress held in memory makes the next load read the file, where a004 is still
  // not passed.
  SceneValues::unsavedProgress.reset();
  EXPECT_FALSE(Stored("a004").passed) << "the file itself is still the old one";
}

TEST_F(LevelCompleteTest, TheLastLevelSaysSoAndOtherwiseThePanelClosesTheGap) {
  struct Case {
    std::string completed;
    bool lastLine;
    float panelHeight;
  };
  std::string lastOfCatalogue = LevelData::CreateDefaultLevelsData().back().id;
  const Case cases[] = {{"a001", false, 860},
                        {lastOfCatalogue, true, 860},
                        {"a005", false, 860 - LevelComplete::kNextRowHeight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed);
    // Only the completed level is open. For a001 that leaves no gap before it, so the next button
    // keeps its row. For a005 the four levels before it are locked, the button goes and the panel
    // shrinks by one row. After the last level the closing line needs the space, so the height
    // stays at 860.
    Save([&](GameData& data) {
      for (LevelData& level : data.levels) level.unlocked = level.id == c.completed;
    });
    LevelComplete& window = Complete(c.completed, 50);
    Seconds(1);
    engine::GameObject* line = window_.Get()->FindDescendant("finished-all-text");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->activeSelf(), c.lastLine);
    if (c.lastLine) {
      EXPECT_EQ(window.finishedLine->text, "You finished all 274 levels!");
    }
    EXPECT_FLOAT_EQ(window.panel->sizeDelta.y, c.panelHeight);
    Close();
  }
}

TEST_F(LevelCompleteTest, NextLevelLoadsThePlaySceneForIt) {
  Save();
  engine_->scene().CreateObject("buttons-clicks").AddComponent<ButtonsClicks>();
  Complete("a001", 50);
  Seconds(0.5);
  ASSERT_TRUE(ButtonsClicks::ClickButtonNamed(*engine_, "next-level-btn"));
  // The selection changes within the click itself, while the scene is loaded later. The clock must
  // be back at 1 by then, or the new level would run at the window's slow pace.
  EXPECT_EQ(SceneValues::selectedLevelID, "a002");
  Seconds(0.6);
  EXPECT_EQ(engine_->activeSceneName(), "LevelRoom");
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 1);
}

}  // namespace
}  // namespace brickfall
