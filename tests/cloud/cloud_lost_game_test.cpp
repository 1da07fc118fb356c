// The ways an upload or a reload could lose a game, against a real brickfall-cloud: uploads
// that cross with another device's, the question before an upload replaces a bigger cloud game,
// what the player is told when the cloud keeps the other game, and the waits before the menu
// reloads that run to their end whatever the window does.

#include <fstream>
#include <nlohmann/json.hpp>

#include "cloud/cloud_data_window.hpp"
#include "cloud/cloud_replace_question.hpp"
#include "cloud/cloud_templates.hpp"
#include "cloud/play_services_utilities.hpp"
#include "engine/input/input.hpp"
#include "state/cloud_record.hpp"
#include "state/crono_counter.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/cloud_game_fixture.hpp"

namespace {

using brickfall::CloudDataWindow;
using brickfall::GameData;
using brickfall::GameDataManager;
using brickfall::SceneValues;

class CloudLostGameTest : public testing_support::CloudGameFixture {
 protected:
  nlohmann::json Account() const {
    std::ifstream in(dataDir_.File("cloud-account.json"));
    return nlohmann::json::parse(in);
  }

  /// The token of another device signed in to this device's account with its transfer code.
  std::string OtherDevice() {
    nlohmann::json request = {{"code", Account()["code"]}};
    auto result = server_->Client()->Post("/v1/sessions", request.dump(), "application/json");
    EXPECT_TRUE(result && result->status == 201);
    return result ? nlohmann::json::parse(result->body)["token"].get<std::string>() : "";
  }

  static GameData Game(int levelsPassed, int secondsPlayed) {
    GameData game = GameData::CreateDefaultData({2026, 2, 1});
    for (int i = 0; i < levelsPassed; ++i) {
      game.levels[std::size_t(i)].passed = true;
      game.levels[std::size_t(i)].stars = 2;
    }
    game.secondsPlayed = secondsPlayed;
    return game;
  }

  /// Uploads `game` as the device with `token` does, over what the slot holds.
  void Upload(const std::string& token, const GameData& game) {
    auto now = server_->Client()->Get("/v1/slots/qelsavegame", Bearer(token));
    httplib::Headers headers = Bearer(token);
    if (now && now->status == 200) {
      headers.emplace("If-Match", now->get_header_value("ETag"));
    } else {
      headers.emplace("If-None-Match", "*");
    }
    auto put = server_->Client()->Put("/v1/slots/qelsavegame", headers,
                                      brickfall::ToCloudDocument(game), "application/json");
    ASSERT_TRUE(put && put->status == 200);
  }

  /// The play time of the game the cloud holds; -1 when it holds none.
  int CloudSeconds() {
    auto got = server_->Client()->Get("/v1/slots/qelsavegame",
                                      Bearer(Account()["token"].get<std::string>()));
    if (!got || got->status != 200) return -1;
    return brickfall::FromCloudDocument(got->body, nullptr)->secondsPlayed;
  }

  static httplib::Headers Bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
  }

  /// Sets the device's progress, in the file and in memory.
  void SetDevice(const GameData& game) {
    ASSERT_TRUE(GameDataManager::SaveData(*engine_, game));
    SceneValues::LoadGameDataValues(*engine_);
  }

  /// Real seconds from now until the menu scene has been loaded again.
  double SecondsUntilMenuReload() {
    engine::Scene* before = &engine_->scene();
    double start = engine_->time().realtime;
    EXPECT_TRUE(FramesUntil([&] { return &engine_->scene() != before; }));
    return engine_->time().realtime - start;
  }
};

TEST_F(CloudLostGameTest, CrossingUploadsKeepTheLongerPlayTimeWhateverTheirOrder) {
  // This device compares with what the window read; another device uploads in between; then
  // this device uploads. The server's rule decides, because the upload names the version the
  // player saw (or that the slot was empty), not one read just before it.
  struct Crossing {
    const char* name;
    int cloudBefore;  ///< play time in the cloud when the window reads; 0: no cloud game
    int other;        ///< what the other device uploads meanwhile
    int device;       ///< this device's play time
    int kept;
    const char* message;
  };
  const char* kUploaded = "Game progress uploaded.";
  const char* kKept =
      "The cloud kept the game uploaded meanwhile: it has as much play time or more.";
  const Crossing rows[] = {
      {"empty, then a longer game", 0, 5000, 600, 5000, kKept},
      {"empty, then a shorter game", 0, 600, 5000, 5000, kUploaded},
      {"a game, then a longer one", 300, 7000, 5000, 7000, kKept},
      {"a game, then a shorter one", 300, 700, 5000, 5000, kUploaded},
  };
  StartGame(true);
  const std::string other = OtherDevice();
  for (const Crossing& row : rows) {
    SCOPED_TRACE(row.name);
    auto gone = server_->Client()->Delete("/v1/slots/qelsavegame", Bearer(other));
    ASSERT_TRUE(gone);
    if (row.cloudBefore) Upload(other, Game(0, row.cloudBefore));
    SetDevice(Game(0, row.device));
    OpenWindow();
    ASSERT_TRUE(Settle());
    Upload(other, Game(0, row.other));

    Click("save-to-cloud-button");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CloudSeconds(), row.kept);
    EXPECT_EQ(TopMessage(), row.message);
    if (row.message == kKept) {
      // The window shows the game the cloud kept.
      EXPECT_TRUE(Active("cloud-game-screen"));
      EXPECT_EQ(Text("cloud-game-time-text"),
                "Played time: " + CloudDataWindow::PlayTimeText(row.kept));
    } else {
      EXPECT_TRUE(Active("cloud-data-screen"));
    }
    Click(brickfall::kCloudWindowClose);
    Frames(2);
  }
}

TEST_F(CloudLostGameTest, AnUploadThatWouldReplaceABiggerCloudGameAsksFirst) {
  StartGame(true);
  const std::string other = OtherDevice();
  Upload(other, Game(20, 3600));
  SetDevice(Game(0, 0));  // a device freshly signed in, with no progress yet
  OpenWindow();
  ASSERT_TRUE(Settle());
  int sent = services().slotRequestsSent();

  Click("save-to-cloud-button");
  ASSERT_TRUE(Active("cloud-replace-question"));
  EXPECT_EQ(Text("cloud-replace-device-value-0"), "0/274");
  EXPECT_EQ(Text("cloud-replace-device-value-2"), "0h 0min");
  EXPECT_EQ(Text("cloud-replace-device-value-3"), "Mar/7/2026");
  EXPECT_EQ(Text("cloud-replace-cloud-value-0"), "20/274");
  EXPECT_EQ(Text("cloud-replace-cloud-value-1"), "40/1370");
  EXPECT_EQ(Text("cloud-replace-cloud-value-2"), "1h 0min");
  EXPECT_EQ(Text("cloud-replace-cloud-value-3"), "Feb/1/2026");

  // Cancel, or the back key: nothing is sent, the cloud game stays.
  Click(brickfall::CloudReplaceQuestion::kCancelButton);
  Frames(2);
  EXPECT_FALSE(Active("cloud-replace-question"));
  Click("save-to-cloud-button");
  engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::KeyDown("Escape"));
  Frames(1);
  engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::KeyUp("Escape"));
  Frames(1);
  EXPECT_FALSE(Active("cloud-replace-question"));
  EXPECT_TRUE(Active("cloud-data-screen"));
  EXPECT_EQ(services().slotRequestsSent(), sent);
  EXPECT_EQ(CloudSeconds(), 3600);

  // Replace: the player chose to, so it is written.
  Click("save-to-cloud-button");
  Click("cloud-replace-confirm-button");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(TopMessage(), "Game progress uploaded.");
  EXPECT_EQ(CloudSeconds(), 0);

  // No question when the device has at least as much; none either with no cloud game.
  SetDevice(Game(25, 4000));
  Click(brickfall::kCloudWindowClose);
  Frames(2);
  OpenWindow();
  ASSERT_TRUE(Settle());
  Click("save-to-cloud-button");
  EXPECT_FALSE(Active("cloud-replace-question"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(CloudSeconds(), 4000);
  EXPECT_TRUE(SceneValues::AndroidGoBackActions.size() == 1);  // the window's own
}

TEST_F(CloudLostGameTest, TheMenuReloadsAfterADeleteOrALoadEvenWhenTheWindowIsClosed) {
  // Closing the window during the wait used to drop the reload: memory kept the old progress,
  // and the next play-time save wrote it into the record just replaced.
  struct Wait {
    const char* name;
    const char* button;  ///< on the screen `screen`, reached from the main screen
    const char* screen;
    int secondsPlayedAfter;
  };
  const Wait rows[] = {
      {"delete the device's progress", "delete-device-data-button", "delete-data-button", 0},
      {"load the cloud game", "load-game-from-cloud-button", "go-to-cloud-game-button", 900},
  };
  StartGame(true);
  Upload(OtherDevice(), Game(5, 900));
  for (const Wait& row : rows) {
    SCOPED_TRACE(row.name);
    SetDevice(Game(20, 7200));
    OpenWindow();
    ASSERT_TRUE(Settle());
    Click(row.screen);
    ASSERT_TRUE(Settle());
    Click(row.button);
    Click(brickfall::kCloudWindowClose);
    Frames(2);
    ASSERT_EQ(window(), nullptr);
    // The play-time counter goes on meanwhile: a few seconds at most on top of the new record's.
    auto newRecordsTime = [&row](int seconds) {
      return seconds >= row.secondsPlayedAfter && seconds < row.secondsPlayedAfter + 10;
    };
    EXPECT_TRUE(newRecordsTime(SceneValues::secondsPlayed)) << SceneValues::secondsPlayed;
    brickfall::CronoCounter::SaveSecondsPlayed(*engine_);  // as a quit or a scene change does
    EXPECT_TRUE(newRecordsTime(GameDataManager::LoadData(*engine_).secondsPlayed));

    double waited = SecondsUntilMenuReload();
    EXPECT_GE(waited, 1.5);
    EXPECT_LT(waited, 4.0 + 0.05);
    EXPECT_EQ(engine_->activeSceneName(), "MainMenu");
    EXPECT_TRUE(newRecordsTime(SceneValues::secondsPlayed)) << SceneValues::secondsPlayed;
    EXPECT_TRUE(newRecordsTime(GameDataManager::LoadData(*engine_).secondsPlayed));
    EXPECT_FALSE((*SceneValues::levels)[19].passed);
  }
}

}  // namespace
