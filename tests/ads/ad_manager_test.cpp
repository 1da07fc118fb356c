/*
 * Plays the game's real scenes with adverts whose loading and showing each test scripts, and
 * checks what a rewarded advert changes: hearts, the ball in play, a locked level and the message
 * at the top. A test opens a level or the menu, presses through ButtonsClicks or a button's own
 * Click, and then lets engine time pass, because the reward comes later than the press. Results
 * are read from SceneValues, from the progress record and from the scene's own objects, which have
 * to agree. SceneValues and the top message handle are static, so what one step leaves there is
 * still present in the next.
 */
#include "ads/ad_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/buttons_clicks.hpp"
#include "common/generic_top_message.hpp"
#include "common/time_handler.hpp"
#include "common/utilities.hpp"
#include "engine/ads/rewarded_adverts.hpp"
#include "engine/ads/scripted_adverts.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"
#include "menu/level_item.hpp"
#include "menu/menu_templates.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/file_permission_guard.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

using Load = engine::ScriptedAdverts::LoadOutcome;
using Show = engine::ScriptedAdverts::ShowOutcome;

/// The real scenes with scripted adverts, pressed the way their buttons press them.
class AdManagerTest : public testing_support::PlayFieldFixture {
 protected:
  // The cast is unchecked: it holds only while the fixture's engine has ScriptedAdverts as its
  // provider.
  engine::ScriptedAdverts& Script() {
    auto* sdk = engine_->GetSystem<engine::RewardedAdverts>();
    return static_cast<engine::ScriptedAdverts&>(sdk->provider());
  }
  engine::RewardedAdverts& Sdk() { return *engine_->GetSystem<engine::RewardedAdverts>(); }
  // Looked up afresh on each call, because the manager belongs to the current scene. The result is
  // dereferenced without a check, so a scene with an AdManager must be open.
  AdManager& Manager() { return *engine_->scene().FindComponent<AdManager>(); }
  // The reward number picks what is earned: 1 gives hearts, 2 continues a lost play, 3 unlocks a
  // level.
  void Watch(int reward) { ButtonsClicks::Find(*engine_)->WatchRewardVideoAd(reward); }
  void OpenQuietLevel() { OpenLevel({BrickAt(-2.2f, 3.45f), BrickAt(2.2f, 3.45f)}); }

  // The empty string stands for no message object, no message component and no label alike, so
  // expecting "" means that no text is up.
  std::string TopMessage() {
    engine::GameObject* object = Utilities::messageTopCreated.Get();
    auto* message = object ? object->GetComponent<GenericTopMessage>() : nullptr;
    return message && message->message ? message->message->text : "";
  }
  // A missing object or label gives "", so a test that expects text fails at its comparison
  // instead of crashing.
  std::string Label(const char* name) {
    engine::GameObject* object = engine_->scene().Find(name);
    auto* label = object ? object->GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->text : "";
  }
  /// Sets the hearts held and saved.
  void HoldHearts(int hearts) {
    // Memory and record are set together so that neither holds an older count. The record is
    // loaded first, so only its hearts change and the levels in it survive.
    SceneValues::hearts = hearts;
    GameData data = GameDataManager::LoadData(*engine_);
    data.hearts = hearts;
    GameDataManager::SaveData(*engine_, data);
  }
  /// Opens the menu on the level list of pack "a", its tiles started.
  void OpenPackA() {
    // Both fields have to be in place before the scene loads, as they are what sends the menu to
    // the pack's list.
    SceneValues::selectedLevelID = "a001";
    SceneValues::cameFromLevelRoom = true;
    engine_->LoadSceneNow("MainMenu");
    Seconds(1.5);
  }
  // The pointer belongs to the open menu scene and must not be kept across a scene load; null when
  // no tile has the id.
  LevelItem* Item(const std::string& id) {
    for (LevelItem* item : engine_->scene().FindComponents<LevelItem>()) {
      if (item->levelID == id) return item;
    }
    return nullptr;
  }
  // Asks the progress record and not `SceneValues::levels`, so an unlock made only in memory does
  // not count. An unknown id reads as locked.
  bool SavedUnlocked(const std::string& id) {
    for (const LevelData& level : GameDataManager::LoadData(*engine_).levels) {
      if (level.id == id) return level.unlocked;
    }
    return false;
  }
};

TEST_F(AdManagerTest, WithNoAdvertLoadedEveryButtonOnlyTellsThePlayer) {
  // Set before the level opens, because the scene's manager starts its first load by itself.
  Script().load = Load::kNever;
  OpenQuietLevel();
  HoldHearts(1);
  SceneValues::gameOver = 1;
  for (int reward : {1, 2, 3}) {
    // All three rounds expect the same text. Without the reset, a message left by the round before
    // would pass for a new one.
    Utilities::messageTopCreated.Reset();
    Watch(reward);
    Seconds(1);
    EXPECT_EQ(TopMessage(), AdManager::kNotLoadedMessage) << reward;
  }
  EXPECT_EQ(Script().presents, 0);
  EXPECT_EQ(SceneValues::hearts, 1);
  EXPECT_EQ(GameDataManager::LoadData(*engine_).hearts, 1);
  EXPECT_FALSE(engine_->log().Contains(AdManager::kEarnedLog));
  // Still the one ball of the level: the continue button served no second one.
  EXPECT_EQ(Balls().size(), 1u);
}

// The reward adds two and stops at three: 0 becomes 2, 1 becomes 3, and 2 becomes 3 instead of 4.
TEST_F(AdManagerTest, TheHeartsRewardGivesTwoUpToThreeSavedAndShown) {
  struct Case {
    int before;
    int after;
  };
  for (const Case c : {Case{0, 2}, Case{1, 3}, Case{2, 3}}) {
    OpenQuietLevel();
    HoldHearts(c.before);
    // The log keeps the lines of earlier rounds, so each round counts from here and expects
    // exactly one more.
    const int earned = engine_->log().Count(AdManager::kEarnedLog);
    Watch(1);
    EXPECT_EQ(SceneValues::hearts, c.before) << "the reward waits for the frame and 0.3 s";
    Seconds(1);
    EXPECT_EQ(SceneValues::hearts, c.after) << c.before;
    EXPECT_EQ(GameDataManager::LoadData(*engine_).hearts, c.after) << c.before;
    EXPECT_EQ(Label("ui-number-of-hearts"), "x" + std::to_string(c.after)) << c.before;
    EXPECT_EQ(engine_->log().Count(AdManager::kEarnedLog), earned + 1) << c.before;
    // The new heart count has to be the very last line, so this also fails when something else
    // logs after the reward.
    EXPECT_EQ(engine_->log().lines().back().text, std::to_string(c.after)) << c.before;
  }
}

TEST_F(AdManagerTest, ARewardTheSaveFileCannotTakeIsToldToThePlayer) {
  OpenQuietLevel();
  // Has to come before the folder is closed to writing, since it saves the record itself.
  HoldHearts(0);
  // A data folder that takes no new file makes every save fail.
  testing_support::FilePermissionGuard permissions;
  // Where the process may write whatever the mode bits say, as a root user can, the save would
  // succeed and the test would prove nothing.
  if (!permissions.active()) GTEST_SKIP() << "file permissions cannot be made to bind";
  const std::filesystem::path folder = engine_->device().DataDirectory();
  // Read and exec stay, so files already in the folder can still be opened; only making new
  // entries in it fails.
  std::filesystem::permissions(
      folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Watch(1);
  Seconds(1);
  // Given back before the checks, so the folder can be written and removed again whatever they
  // find.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(TopMessage(), SaveNoticeMessage(SaveNotice::kSaveFailed));
  EXPECT_EQ(SceneValues::hearts, 2) << "the player keeps the reward";
  // After a failed save, loads answer from `SceneValues::unsavedProgress`, so this sees 2 although
  // the file still holds 0.
  EXPECT_EQ(GameDataManager::LoadData(*engine_).hearts, 2) << "kept for the next save";
  EXPECT_EQ(Label("ui-number-of-hearts"), "x2");
}

// The refused hearts advert leaves `presents` at 0, so the 2 at the end comes from the continue
// and unlock adverts alone.
TEST_F(AdManagerTest, AtThreeHeartsOnlyTheHeartsAdvertIsRefused) {
  OpenQuietLevel();
  HoldHearts(3);
  Watch(1);
  Seconds(1);
  EXPECT_EQ(Script().presents, 0);
  EXPECT_EQ(TopMessage(), "") << "refused without a word";
  EXPECT_EQ(SceneValues::hearts, 3);
  for (int reward : {2, 3}) {
    Watch(reward);
    Seconds(2.5);  // the next advert is loaded by then
  }
  EXPECT_EQ(Script().presents, 2) << "continue and unlock adverts are always shown";
}

TEST_F(AdManagerTest, ContinueServesABallAndRestoresNormalSpeed) {
  struct Case {
    bool fastForward;
    float timeScale;
  };
  for (const Case c : {Case{false, 1}, Case{true, 5}}) {
    OpenQuietLevel();
    // With no heart left, losing the only ball ends the play at once.
    HoldHearts(0);
    Throw(FirstBall(), {1.5f, -4.2f}, -90);
    Seconds(1.5);
    ASSERT_NE(engine_->scene().FindWithTag("Popup"), nullptr) << "game over";
    // The game-over window runs with a fixed step of 0.001 s; the continue has to put back 0.02 s,
    // checked below.
    ASSERT_FLOAT_EQ(engine_->time().fixedDeltaTime, 0.001f);
    // Set once the window is open, so only the continue acts on it: the play resumes at time scale
    // 5 while fast-forward runs, and at 1 otherwise.
    SceneValues::fastForwardRunning = c.fastForward;
    Watch(2);
    Seconds(0.5);
    EXPECT_EQ(engine_->scene().FindWithTag("Popup"), nullptr) << c.fastForward;
    EXPECT_EQ(Balls().size(), 1u) << "a new ball is served";
    EXPECT_FLOAT_EQ(engine_->time().timeScale, c.timeScale) << c.fastForward;
    EXPECT_FLOAT_EQ(engine_->time().fixedDeltaTime, 0.02f);
    EXPECT_FALSE(SceneValues::isGamePaused);
    EXPECT_EQ(SceneValues::hearts, 0) << "a continue costs no heart";
    // The flag is static and would otherwise reach whatever runs next.
    SceneValues::fastForwardRunning = false;
  }
}

TEST_F(AdManagerTest, UnlockOpensThatLevelOnlySavedAndShownAtOnce) {
  OpenPackA();
  // The menu is not loaded again in this test, so the same tile, checked after the reward, shows
  // that it was refreshed in place.
  LevelItem* item = Item("a003");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->Lock->activeSelf());
  item->Lock->GetComponent<engine::Button>()->Click();
  Frames(1);
  engine::GameObject* window = engine_->scene().Find(LevelToUnlock::kCloseButton);
  ASSERT_NE(window, nullptr) << "the unlock window";
  engine_->scene().Find("unlock-level-ad-btn")->GetComponent<engine::Button>()->Click();
  Seconds(1);
  EXPECT_EQ(engine_->scene().Find(LevelToUnlock::kCloseButton), nullptr) << "window closed";
  EXPECT_TRUE(SavedUnlocked("a003"));
  EXPECT_TRUE(SceneValues::FindLevel("a003")->unlocked);
  EXPECT_FALSE(item->Lock->activeSelf()) << "the tile shows the level open";
  EXPECT_TRUE(item->starsWrapper->activeSelf());
  EXPECT_FALSE(SavedUnlocked("a002")) << "the level before stays locked";
  EXPECT_TRUE(Item("a002")->Lock->activeSelf());
}

TEST_F(AdManagerTest, AnAdvertClosedEarlyGivesNothingAndTheNextIsFresh) {
  OpenPackA();
  HoldHearts(1);
  Script().show = Show::kCloseEarly;
  ButtonsClicks::Find(*engine_)->InstantiateGetHeartsDialog();
  Frames(1);
  // Kept to compare with later: a shown advert is used up, and the manager must hold a different
  // one afterwards.
  engine::RewardedAd shown = Manager().rewardedAd;
  engine_->scene().Find("hearts-dialog-ad-btn")->GetComponent<engine::Button>()->Click();
  Seconds(1);
  EXPECT_EQ(Script().presents, 1);
  EXPECT_EQ(SceneValues::hearts, 1);
  EXPECT_EQ(GameDataManager::LoadData(*engine_).hearts, 1);
  EXPECT_NE(engine_->scene().Find(kHeartsDialogClose), nullptr) << "still open";
  EXPECT_FALSE(engine_->log().Contains(AdManager::kEarnedLog));
  EXPECT_EQ(TopMessage(), AdManager::kClosedEarlyMessage) << "the player is told why";

  Seconds(2.5);
  EXPECT_NE(Manager().rewardedAd, shown) << "a new advert within 2 s";
  EXPECT_TRUE(Sdk().IsLoaded(Manager().rewardedAd));
  Script().show = Show::kEarn;
  engine_->scene().Find("hearts-dialog-ad-btn")->GetComponent<engine::Button>()->Click();
  Seconds(1);
  EXPECT_EQ(Script().presents, 2);
  // 1 + 2 reaches the limit of three, which is why the hearts bar can no longer be pressed below.
  EXPECT_EQ(SceneValues::hearts, 3);
  EXPECT_EQ(engine_->scene().Find(kHeartsDialogClose), nullptr) << "closed";
  EXPECT_EQ(Label("hearts-count"), "x3") << "the hearts bar is refreshed";
  EXPECT_FALSE(engine_->scene().Find("hearts-bar")->GetComponent<engine::Button>()->interactable)
      << "no more hearts to earn";
}

TEST_F(AdManagerTest, AContinueAdvertClosedEarlyLeavesTheGameOverWindowAndSaysWhy) {
  OpenQuietLevel();
  Script().show = Show::kCloseEarly;
  SceneValues::hearts = 0;
  Throw(FirstBall(), {1.5f, -4.2f}, -90);
  // Goes frame by frame and stops as soon as the window appears, with 150 frames as the limit; the
  // assertion after it catches a window that never came.
  for (int frame = 0; frame < 150 && !engine_->scene().FindWithTag("Popup"); ++frame) Frames(1);
  ASSERT_NE(engine_->scene().FindWithTag("Popup"), nullptr);
  engine_->scene().Find("continue-ad-btn")->GetComponent<engine::Button>()->Click();
  Seconds(1);
  EXPECT_EQ(Script().presents, 1);
  EXPECT_EQ(TopMessage(), AdManager::kClosedEarlyMessage);
  EXPECT_NE(engine_->scene().FindWithTag("Popup"), nullptr) << "the window stays";
  EXPECT_TRUE(Balls().empty()) << "no ball is served";
}

// Covers a load that hangs and one that fails: both are replaced after two seconds, and a filled
// one is left alone.
TEST_F(AdManagerTest, ALoadThatDoesNotEndWithinTwoSecondsIsStartedAfresh) {
  struct Case {
    Load load;
    const char* log;
  };
  for (const Case c : {Case{Load::kNever, ""}, Case{Load::kFail, AdManager::kFailedLog}}) {
    Script().load = c.load;
    OpenQuietLevel();
    // Taken after the level opened, so the scene's first fetch is already counted and the retry is
    // the one more.
    const int fetches = Script().fetches;
    const engine::RewardedAd first = Manager().rewardedAd;
    Seconds(2.05);
    EXPECT_EQ(Script().fetches, fetches + 1) << int(c.load);
    EXPECT_NE(Manager().rewardedAd, first);
    EXPECT_EQ(Sdk().liveCount(), 1u) << "the old advert is released";
    // The hanging load has no log text to look for. The failing one has logged twice by now, once
    // for the first fetch and once for the retry.
    if (*c.log) {
      EXPECT_GE(engine_->log().Count(c.log), 2);
    }
    // Applies to the next fetch only. The one already running keeps its outcome, so another two
    // seconds have to pass before a third fetch fills.
    Script().load = Load::kFill;
    Seconds(2);
    EXPECT_EQ(Script().fetches, fetches + 2);
    EXPECT_TRUE(Sdk().IsLoaded(Manager().rewardedAd));
    EXPECT_GE(engine_->log().Count(AdManager::kLoadedLog), 1);
    Seconds(4);
    EXPECT_EQ(Script().fetches, fetches + 2) << "a loaded advert is kept";
  }
}

}  // namespace
}  // namespace brickfall
