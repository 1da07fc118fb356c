// The cloud save window driven as a player would, in the headless menu scene, against a real
// brickfall-cloud on a loopback port.

#include "cloud/cloud_data_window.hpp"

#include <gmock/gmock.h>
#include <signal.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cloud/cloud_templates.hpp"
#include "cloud/play_services_utilities.hpp"
#include "common/buttons_clicks.hpp"
#include "engine/input/input.hpp"
#include "state/cloud_record.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/cloud_game_fixture.hpp"
#include "support/noted_storage.hpp"

namespace {

using brickfall::CloudDataWindow;
using brickfall::GameData;
using brickfall::GameDataManager;
using brickfall::SceneValues;

// Adds direct access to the server's slot to the game fixture, so a test can prepare a cloud game
// behind the window's back and check what the window really stored. The slot helpers need a
// signed-in account, because they read its token from the data folder.
class CloudDataWindowTest : public testing_support::CloudGameFixture {
 protected:
  /// The device token of the account signed in on this data folder.
  std::string Token() const {
    // Read afresh on each call, so the helpers use whichever account is signed in at that moment.
    // The account file must exist by then.
    std::ifstream in(dataDir_.File("cloud-account.json"));
    return nlohmann::json::parse(in)["token"].get<std::string>();
  }

  /// The cloud slot as the server holds it: status and body.
  std::pair<int, std::string> CloudSlot() const {
    auto result =
        server_->Client()->Get("/v1/slots/qelsavegame", {{"Authorization", "Bearer " + Token()}});
    // A request without an answer gives status 0, so a dead server cannot be mistaken for an empty
    // slot, which answers 404.
    return {result ? result->status : 0, result ? result->body : ""};
  }

  void PutCloudSlot(const GameData& data) {
    auto result =
        server_->Client()->Put("/v1/slots/qelsavegame", {{"Authorization", "Bearer " + Token()}},
                               brickfall::ToCloudDocument(data), "application/json");
    // A fatal failure here ends this helper but not the test that called it.
    ASSERT_TRUE(result && result->status == 200);
  }

  /// Real seconds from now until the menu scene has been loaded again.
  double SecondsUntilMenuReload() {
    // A reload is recognised by the scene object's address changing, so this has to be called
    // before the reload happens, straight after the click that leads to it.
    engine::Scene* before = &engine_->scene();
    double start = engine_->time().realtime;
    // EXPECT is used because ASSERT needs a function that returns void, and this one returns the
    // time waited.
    EXPECT_TRUE(FramesUntil([&] { return &engine_->scene() != before; }));
    EXPECT_EQ(engine_->activeSceneName(), "MainMenu");
    return engine_->time().realtime - start;
  }

  // Returns the names of the shown screens in the fixed order of the list. Comparing the result
  // with a one-element list proves both that the screen is shown and that none of the others is.
  std::vector<std::string> ActiveScreens() const {
    std::vector<std::string> shown;
    for (const char* screen : {"offline-screen", "not-signed-screen", "cloud-data-screen",
                               "delete-data-screen", "loading-screen", "cloud-game-screen"}) {
      if (Active(screen)) shown.push_back(screen);
    }
    return shown;
  }
};

/// 30 of the 274 levels passed, with 90 stars among them.
void PassThirtyLevels() {
  // Changes the levels in memory and not the save file, so the window has to count from memory to
  // show these numbers.
  for (std::size_t i = 0; i < 30; ++i) {
    (*SceneValues::levels)[i].passed = true;
    (*SceneValues::levels)[i].stars = 3;
  }
}

TEST_F(CloudDataWindowTest, NotSignedInThenAnAccountIsMadeAndTheMainScreenShowsTheDevice) {
  StartGame();
  // The start-up prompt: the player says not now, and is not asked again at the next start.
  ASSERT_TRUE(FramesUntil([this] { return Active("cloud-sign-in-not-now-button"); }));
  Click("cloud-sign-in-not-now-button");
  Frames(5);
  EXPECT_FALSE(SceneValues::userSigned);
  EXPECT_FALSE(Active("cloud-sign-in"));

  PassThirtyLevels();
  OpenWindow();
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"not-signed-screen"});

  Click("sign-in-button");
  CreateAccountThroughPrompt();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"cloud-data-screen"});
  EXPECT_EQ(Text("completed-levels"), "30/274");
  EXPECT_EQ(Text("stars-number"), "90/1370");
  EXPECT_EQ(Text("total-play-time"), "0h 0min");
  EXPECT_FALSE(Active("go-to-cloud-game-button"));
  EXPECT_EQ(LogCount("DATA RECEIVED FROM CLOUD: "), 2);  // the read's line and the window's

  // The transfer code, behind its button.
  EXPECT_FALSE(Active("transfer-code-text"));
  Click("transfer-code-button");
  EXPECT_THAT(Text("transfer-code-text"),
              testing::MatchesRegex("Your transfer code:\n....-....-....-...."));

  // Without a cloud game the delete screen offers the device's progress only.
  Click("delete-data-button");
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Active("delete-device-data-button"));
  EXPECT_FALSE(Active("delete-cloud-data-button"));
}

TEST_F(CloudDataWindowTest, AnUploadShowsTodayAndThePlayTimeInMemoryOnTheCloudGameScreen) {
  StartGame(true);
  SceneValues::secondsPlayed = 25 * 3600 + 4 * 60 + 9;  // the save file still holds 0
  OpenWindow();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Text("total-play-time"), "25h 4min");

  Click("save-to-cloud-button");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(TopMessage(), "Game progress uploaded.");
  EXPECT_EQ(LogCount("GAME SAVE SUCCESFULLY UPLOADED."), 1);
  ASSERT_TRUE(Active("go-to-cloud-game-button"));
  EXPECT_EQ(Text("cloud-game-date"), "(Mar/7/2026)");

  Click("go-to-cloud-game-button");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"cloud-game-screen"});
  EXPECT_EQ(Text("cloud-game-date-text"), "Game date: Mar/7/2026");
  EXPECT_EQ(Text("cloud-game-levels-text"), "Completed levels: 0/274");
  EXPECT_EQ(Text("cloud-game-stars-text"), "Collected stars: 0/1370");
  EXPECT_EQ(Text("cloud-game-time-text"), "Played time: 25h 4min");
  EXPECT_EQ(GameDataManager::LoadData(*engine_).secondsPlayed, 0);
}

TEST_F(CloudDataWindowTest, LoadingTheCloudGameMergesItAndReloadsTheMenuSoonAfter) {
  StartGame(true);
  GameData cloud = GameData::CreateDefaultData({2024, 3, 7});
  cloud.hearts = 4;
  cloud.sfxVolume = 1;
  cloud.secondsPlayed = 7260;
  cloud.levels.resize(10);  // the cloud lacks every level after a010
  cloud.levels[0].passed = true;
  cloud.levels[0].stars = 5;
  cloud.levels[0].bcolor = {1, 2, 3};  // not the catalogue's: not taken
  cloud.levels[1].unlocked = true;
  // (A record of a level outside the catalogue never reaches the game: the server refuses it.)
  PutCloudSlot(cloud);
  SceneValues::sfxVolume = 0;  // the device's volume stays

  OpenWindow();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Text("cloud-game-date"), "(Mar/7/2024)");
  Click("go-to-cloud-game-button");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Text("cloud-game-levels-text"), "Completed levels: 1/10");
  EXPECT_EQ(Text("cloud-game-stars-text"), "Collected stars: 5/50");
  EXPECT_EQ(Text("cloud-game-time-text"), "Played time: 2h 1min");
  Click("load-game-from-cloud-button");
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"loading-screen"});
  double waited = SecondsUntilMenuReload();
  EXPECT_GE(waited, 1.5);
  EXPECT_LT(waited, 3.0 + 0.05);

  GameData saved = GameDataManager::LoadData(*engine_);
  GameData catalogue = GameData::CreateDefaultData({2026, 3, 7});
  EXPECT_EQ(saved.hearts, 4);
  EXPECT_EQ(saved.sfxVolume, 0);
  EXPECT_EQ(saved.saveDate, "3/7/2024");
  EXPECT_EQ(saved.secondsPlayed, 7260);
  ASSERT_EQ(saved.levels.size(), 274u);
  EXPECT_TRUE(saved.levels[0].passed);
  EXPECT_EQ(saved.levels[0].stars, 5);
  EXPECT_EQ(saved.levels[0].bcolor, catalogue.levels[0].bcolor);
  EXPECT_TRUE(saved.levels[1].unlocked);
  EXPECT_EQ(saved.levels[20], catalogue.levels[20]);
  EXPECT_EQ(SceneValues::hearts, 4);
  EXPECT_EQ(SceneValues::secondsPlayed, 7260);
}

TEST_F(CloudDataWindowTest, TheCloudGameScreenReadsTheCloudAgain) {
  // Another device uploads after the main screen was shown: the cloud game screen, and a load
  // from it, take that upload, not the copy read before.
  StartGame(true);
  GameData first = GameData::CreateDefaultData({2024, 3, 7});
  first.secondsPlayed = 60;
  PutCloudSlot(first);
  OpenWindow();
  ASSERT_TRUE(Settle());
  GameData later = first;
  later.secondsPlayed = 2 * 3600;
  later.levels[0].passed = true;
  PutCloudSlot(later);

  Click("go-to-cloud-game-button");
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"loading-screen"});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Text("cloud-game-time-text"), "Played time: 2h 0min");
  EXPECT_EQ(Text("cloud-game-levels-text"), "Completed levels: 1/274");

  // Gone meanwhile: back to the main screen, without the cloud game's button.
  Click("cloud-game-back-button");
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(
      server_->Client()->Delete("/v1/slots/qelsavegame", {{"Authorization", "Bearer " + Token()}}));
  Click("go-to-cloud-game-button");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"cloud-data-screen"});
  EXPECT_FALSE(Active("go-to-cloud-game-button"));
}

TEST_F(CloudDataWindowTest, DeletingTheDeviceKeepsTheVolumeAndTheCloudGame) {
  StartGame(true);
  GameData device = GameDataManager::LoadData(*engine_);
  device.hearts = 3;
  device.sfxVolume = 0;
  device.secondsPlayed = 500;
  device.levels[0].passed = true;
  GameDataManager::SaveData(*engine_, device);
  // Brings memory into line with the file just written, so the window starts from the same
  // progress in both places.
  SceneValues::LoadGameDataValues(*engine_);
  PutCloudSlot(device);
  // Keeps the server's exact text, so that the final comparison notices any rewrite and not just a
  // deletion.
  std::string cloudBefore = CloudSlot().second;

  OpenWindow();
  ASSERT_TRUE(Settle());
  Click("delete-data-button");
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Active("delete-cloud-data-button"));
  Click("delete-device-data-button");
  double waited = SecondsUntilMenuReload();
  // This wait is longer than the one for loading a cloud game: between 2 and 4 s, again with a
  // little room for frames.
  EXPECT_GE(waited, 2.0);
  EXPECT_LT(waited, 4.0 + 0.05);

  GameData saved = GameDataManager::LoadData(*engine_);
  // The volume of 0 survives, while the hearts go from 3 back to the starting 1 and the play time
  // and passed level are cleared.
  EXPECT_EQ(saved.sfxVolume, 0);
  EXPECT_EQ(saved.hearts, 1);
  EXPECT_EQ(saved.secondsPlayed, 0);
  EXPECT_FALSE(saved.levels[0].passed);
  EXPECT_EQ(CloudSlot(), std::make_pair(200, cloudBefore));
}

TEST_F(CloudDataWindowTest, DeletingTheCloudGameHidesItsButtonAfterwards) {
  StartGame(true);
  OpenWindow();
  ASSERT_TRUE(Settle());
  // Uploads a game first, because the delete screen offers the cloud button just when a cloud game
  // exists.
  Click("save-to-cloud-button");
  ASSERT_TRUE(Settle());
  Click("delete-data-button");
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Active("delete-cloud-data-button"));

  Click("delete-cloud-data-button");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(TopMessage(), "Deleted game file succesfuly.");
  // Unlike deleting the device's data, this does not reload the menu: the player stays on the
  // delete screen, now without the cloud button.
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"delete-data-screen"});
  EXPECT_FALSE(Active("delete-cloud-data-button"));
  // Asks the server itself until it answers 404, so the missing button alone does not count as
  // proof.
  ASSERT_TRUE(FramesUntil([this] { return CloudSlot().first == 404; }));
}

TEST_F(CloudDataWindowTest, OfflineTheWindowShowsOnlyTheOfflineScreenAndSendsNothing) {
  StartOffline(true);
  int sent = services().slotRequestsSent();
  OpenWindow();
  Frames(30);
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"offline-screen"});
  EXPECT_EQ(services().slotRequestsSent(), sent);
  EXPECT_EQ(LogCount("READING FROM CLOUD..."), 0);

  // The back key clicks the close button.
  engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::KeyDown("Escape"));
  Frames(2);
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(SceneValues::AndroidGoBackActions.empty());
}

TEST_F(CloudDataWindowTest, AServerThatDiesDuringAnUploadEndsItOnceWithItsMessage) {
  StartGame(true);
  OpenWindow();
  ASSERT_TRUE(Settle());
  Click("save-to-cloud-button");  // the open is on its way
  server_->Signal(SIGKILL);
  ASSERT_TRUE(Settle());
  // The server may die while the slot is being opened or while the data is being sent, and each
  // has its own message. Adding the counts accepts either one but fails if both appear or neither
  // does.
  EXPECT_EQ(LogCount("REQUEST TO SAVE DATA TO CLOUD FAILED.") +
                LogCount("FAILED WHEN UPLOADING GAME SAVE."),
            1);
  EXPECT_EQ(LogCount("GAME SAVE SUCCESFULLY UPLOADED."), 0);
  // The save's ended action showed the main screen once, which read the slot again.
  EXPECT_EQ(LogCount("READING FROM CLOUD..."), 2);
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"cloud-data-screen"});
}

TEST_F(CloudDataWindowTest, SigningOutWaitsOnTheLoadingScreenThenShowsTheNotSignedScreen) {
  StartGame(true);
  OpenWindow();
  ASSERT_TRUE(Settle());
  Click("logout-button");
  EXPECT_FALSE(SceneValues::userSigned);
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"loading-screen"});
  double start = engine_->time().realtime;
  ASSERT_TRUE(FramesUntil([this] { return Active("not-signed-screen"); }));
  double waited = engine_->time().realtime - start;
  EXPECT_GE(waited, 1.0);
  EXPECT_LT(waited, 2.0 + 0.05);
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"not-signed-screen"});

  // Closed and opened again, the window knows the player is signed out.
  Click(brickfall::kCloudWindowClose);
  Frames(2);
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(SceneValues::AndroidGoBackActions.empty());
  OpenWindow();
  EXPECT_EQ(ActiveScreens(), std::vector<std::string>{"not-signed-screen"});
}

TEST_F(CloudDataWindowTest, TheStorageHearsOfEveryCloudFileTheDeviceWritesOrRemoves) {
  // A browser keeps only the files it was told of: a reload without the account would ask the
  // player to sign in again, with the cloud game out of reach.
  std::vector<std::string> told;
  // Installed before the game starts, so that the file written by the sign-in is noted too. Each
  // path the engine reports is added to `told`.
  engine_->SetStorage(std::make_unique<testing_support::NotedStorage>(told));
  const std::string account = dataDir_.File("cloud-account.json");
  const std::string cache = dataDir_.File("cloud-slot-cache.json");
  StartGame(true);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), account) << "after the sign-in";
  EXPECT_TRUE(std::ifstream(account).good());

  OpenWindow();
  ASSERT_TRUE(Settle());
  // Emptied before each action, so a path noted earlier cannot make the next check pass.
  told.clear();
  Click("save-to-cloud-button");
  ASSERT_TRUE(Settle());
  // Asks only that the cache file is among the reported paths, because an upload may report others
  // as well.
  EXPECT_THAT(told, testing::Contains(cache)) << "after the upload";

  told.clear();
  Click("logout-button");
  ASSERT_TRUE(FramesUntil([this] { return Active("not-signed-screen"); }));
  // Signing out concerns both the cache and the account file; the order and any further paths do
  // not matter.
  EXPECT_THAT(told, testing::IsSupersetOf({cache, account})) << "after the sign-out";
}

struct TextCase {
  int seconds;
  const char* text;
};

TEST(CloudDataWindowTexts, PlayTimeShowsTotalHoursAndMinutes) {
  // Minutes are rounded down: 59 s still show 0min, and 3725 s, which is 1 h 2 min 5 s, show "1h
  // 2min". Hours have no upper limit, as the 100-hour row shows.
  for (TextCase row :
       {TextCase{0, "0h 0min"}, TextCase{59, "0h 0min"}, TextCase{3725, "1h 2min"},
        TextCase{25 * 3600, "25h 0min"}, TextCase{100 * 3600 + 59 * 60, "100h 59min"}}) {
    EXPECT_EQ(CloudDataWindow::PlayTimeText(row.seconds), row.text) << row.seconds;
  }
}

TEST(CloudDataWindowTexts, DatesShowTheShortMonth) {
  struct DateCase {
    const char* stored;
    const char* shown;
  };
  // Without a record there is a fixed date to show instead of an empty text.
  EXPECT_EQ(CloudDataWindow::ShownDate(std::nullopt), "1/1/1999");
  // The stored form is month/day/year, and just the month is replaced by its short name. A month
  // of 13, an empty text or other separators cannot be converted and are shown as stored.
  for (DateCase row :
       {DateCase{"3/7/2024", "Mar/7/2024"}, DateCase{"12/31/1999", "Dec/31/1999"},
        DateCase{"13/1/2024", "13/1/2024"}, DateCase{"", ""}, DateCase{"3-7-2024", "3-7-2024"}}) {
    GameData record;
    record.saveDate = row.stored;
    EXPECT_EQ(CloudDataWindow::ShownDate(record), row.shown) << row.stored;
  }
}

}  // namespace
