// Two data folders on one cloud account, joined by the transfer code, and uploads from both
// that cross: the game with the longer play time is the one the cloud keeps.

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cloud/play_services_utilities.hpp"
#include "engine/input/input.hpp"
#include "state/cloud_record.hpp"
#include "state/scene_values.hpp"
#include "support/cloud_game_fixture.hpp"

namespace {

using brickfall::GameData;
using brickfall::PlayServicesUtilities;
using brickfall::SceneValues;
using engine::GameServices;

class CloudTransferTest : public testing_support::CloudGameFixture {
 protected:
  std::string TokenOf(const testing_support::TempDir& dir) const {
    std::ifstream in(dir.File("cloud-account.json"));
    return nlohmann::json::parse(in)["token"].get<std::string>();
  }

  static std::string Document(int secondsPlayed) {
    GameData data = GameData::CreateDefaultData({2026, 3, 7});
    data.secondsPlayed = secondsPlayed;
    return brickfall::ToCloudDocument(data);
  }

  int CloudSecondsPlayed(const std::string& token) const {
    auto got =
        server_->Client()->Get("/v1/slots/qelsavegame", {{"Authorization", "Bearer " + token}});
    if (!got || got->status != 200) return -1;
    return brickfall::FromCloudDocument(got->body, nullptr)->secondsPlayed;
  }

  /// Types `code` on the prompt's code page and signs in with it.
  void EnterCode(const std::string& code) {
    ASSERT_TRUE(FramesUntil([this] { return Active("cloud-sign-in-code-button"); }));
    Click("cloud-sign-in-code-button");
    engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::Text(code));
    Frames(2);
    std::string upper = code;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Text("cloud-sign-in-code-typed").substr(0, code.size()), upper);
    // Enter signs in, as the button does.
    engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::KeyDown("Return"));
    engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::KeyUp("Return"));
    Frames(1);
  }

  testing_support::TempDir secondDevice_;
};

TEST_F(CloudTransferTest, ASecondDeviceSignsInWithTheCodeAndTheLongerPlayTimeWins) {
  // The first device uploads an hour of play and shows its transfer code.
  StartGame(true);
  SceneValues::secondsPlayed = 3600;
  OpenWindow();
  ASSERT_TRUE(Settle());
  Click("save-to-cloud-button");
  ASSERT_TRUE(Settle());
  Click("transfer-code-button");
  std::string shown = Text("transfer-code-text");
  ASSERT_EQ(shown.rfind("Your transfer code:\n", 0), 0u) << shown;
  std::string code = shown.substr(shown.find('\n') + 1);
  std::string firstToken = TokenOf(dataDir_);

  // The second device: a wrong code fails and says so; the right one signs in.
  SwitchDevice(secondDevice_.path());
  StartGame();
  EnterCode("AAAA-BBBB-CCCC-DDDD");
  EXPECT_EQ(Text("cloud-sign-in-code-status"), "Signing in...");
  // The dialog stays, with the code as typed and why it did not sign in, for another try.
  ASSERT_TRUE(FramesUntil([this] {
    return Text("cloud-sign-in-code-status") == "No cloud account has this transfer code.";
  }));
  EXPECT_TRUE(Active("cloud-sign-in-code-page"));
  EXPECT_EQ(Text("cloud-sign-in-code-typed").substr(0, 19), "AAAA-BBBB-CCCC-DDDD");
  EXPECT_EQ(TopMessage(), "");
  EXPECT_FALSE(SceneValues::userSigned);
  // What is not a code at all is told at once, without asking the server.
  int sent = services().requestsSent() - services().probesSent();
  engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::Text("!"));
  Frames(1);
  Click("cloud-sign-in-submit-button");
  Frames(2);
  EXPECT_EQ(Text("cloud-sign-in-code-status"),
            "A transfer code has 16 letters and digits, like ABCD-EFGH-JKMN-PQRS.");
  EXPECT_EQ(services().requestsSent() - services().probesSent(), sent);
  // The back key goes back to the choices, then leaves the dialog.
  auto back = [this] {
    engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::KeyDown("Escape"));
    Frames(1);
    engine_->GetSystem<engine::Input>()->Feed(engine::InputEvent::KeyUp("Escape"));
    Frames(1);
  };
  back();
  EXPECT_TRUE(Active("cloud-sign-in-choices"));
  back();
  EXPECT_FALSE(Active("cloud-sign-in"));
  EXPECT_TRUE(SceneValues::AndroidGoBackActions.empty());

  OpenWindow();
  Click("sign-in-button");
  std::string typed = code;
  for (char& c : typed) c = c == '-' ? ' ' : char(std::tolower(static_cast<unsigned char>(c)));
  EnterCode(typed);
  ASSERT_TRUE(FramesUntil([] { return SceneValues::userSigned; }));
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Active("go-to-cloud-game-button"));
  Click("go-to-cloud-game-button");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Text("cloud-game-time-text"), "Played time: 1h 0min");
  Click("cloud-game-back-button");
  ASSERT_TRUE(Settle());
  Click("transfer-code-button");
  EXPECT_EQ(Text("transfer-code-text"), shown);  // the code as the first device shows it
  std::string secondToken = TokenOf(secondDevice_);
  EXPECT_NE(secondToken, firstToken);

  // Crossing uploads: the second device opened the slot, then the first device wrote to it.
  struct Crossing {
    int first, second, kept;
  };
  for (Crossing row : {Crossing{5000, 4000, 5000}, Crossing{600, 7000, 7000}}) {
    std::optional<GameServices::SavedGameMetadata> opened;
    services().OpenWithAutomaticConflictResolution(
        PlayServicesUtilities::kSlotName, GameServices::DataSource::kReadNetworkOnly,
        GameServices::ConflictResolutionStrategy::kUseLongestPlaytime,
        [&opened](GameServices::RequestStatus status, GameServices::SavedGameMetadata slot) {
          ASSERT_EQ(status, GameServices::RequestStatus::kSuccess);
          opened = slot;
        });
    ASSERT_TRUE(FramesUntil([&opened] { return opened.has_value(); }));
    auto put =
        server_->Client()->Put("/v1/slots/qelsavegame", {{"Authorization", "Bearer " + firstToken}},
                               Document(row.first), "application/json");
    ASSERT_TRUE(put && put->status == 200);

    std::optional<GameServices::RequestStatus> committed;
    std::string bytes = Document(row.second);
    services().CommitUpdate(*opened, {}, {bytes.begin(), bytes.end()},
                            [&committed](GameServices::RequestStatus status,
                                         GameServices::SavedGameMetadata) { committed = status; });
    ASSERT_TRUE(FramesUntil([&committed] { return committed.has_value(); }));
    EXPECT_EQ(*committed, GameServices::RequestStatus::kSuccess);
    EXPECT_EQ(CloudSecondsPlayed(firstToken), row.kept) << row.first << " vs " << row.second;

    // What the second device reads now is the game the cloud kept.
    int ended = 0;
    PlayServicesUtilities::ReadGameDataFromCloud(*engine_, {}, [&ended] { ++ended; });
    ASSERT_TRUE(FramesUntil([&ended] { return ended == 1; }));
    EXPECT_EQ(brickfall::FromCloudDocument(PlayServicesUtilities::dataReceivedFromCloud, nullptr)
                  ->secondsPlayed,
              row.kept);
  }
}

}  // namespace
