// Every way a cloud operation can fail: the player's message, the log line, and whether the
// ended action runs before or after the message. Against a real brickfall-cloud.

#include "cloud/play_services_utilities.hpp"

#include <signal.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "state/scene_values.hpp"
#include "support/cloud_game_fixture.hpp"

namespace {

using brickfall::PlayServicesUtilities;

enum class Operation { kSave, kRead, kDelete };

enum class Situation {
  kOffline,           ///< signed in at an earlier start; the probe finds no server
  kOfflineNotSigned,  ///< the prompt declined at an earlier start; the probe finds no server
  kNotSigned,         ///< the player chose "Not now"
  kServerGone,        ///< signed in; the server is killed just before the operation
  kSlotsFull,         ///< the account holds the most slots a server allows, none of them ours
  kSignedOutMidRead,  ///< the device signs out while the read's open is on its way
};

// One row of the table: what to arrange, what to run, and what the player and the log must show
// afterwards.
struct FailureCase {
  const char* name;
  Operation operation;
  Situation situation;
  const char* message;
  const char* logLine;  ///< "" when the failure writes none
  // True when the ended action still saw some other top message, or none, as it ran.
  bool endedBeforeMessage;
};

// The order of message and ended action differs even within one operation: a save whose open fails
// ends first, a save whose commit fails shows its message first. Texts are compared exactly,
// spelling included. A read while offline and not signed in reports the missing sign-in, not the
// network.
const FailureCase kFailures[] = {
    {"SaveOffline", Operation::kSave, Situation::kOffline, "No connected to internet.", "", false},
    {"DeleteOffline", Operation::kDelete, Situation::kOffline, "No connected to internet.", "",
     false},
    {"SaveNotSigned", Operation::kSave, Situation::kNotSigned,
     "Cannot save to cloud. User is not authenticated.",
     "CANNOT SAVE TO CLOUD. USER NOT AUTHENTICATED.", true},
    {"ReadNotSigned", Operation::kRead, Situation::kNotSigned,
     "Failed to get save file from server. User is not authenticated.",
     "CANNOT READ SAVE FROM THE CLOUD. USER NOT AUTHENTICATED.", true},
    {"ReadOfflineNotSigned", Operation::kRead, Situation::kOfflineNotSigned,
     "Failed to get save file from server. User is not authenticated.",
     "CANNOT READ SAVE FROM THE CLOUD. USER NOT AUTHENTICATED.", true},
    {"DeleteNotSigned", Operation::kDelete, Situation::kNotSigned, "User is not authenticated.",
     "CANNOT DELETE CLOUD FILE. USER NOT AUTHENTICATED.", true},
    {"SaveOpenFailed", Operation::kSave, Situation::kServerGone, "Failed to save game to server.",
     "REQUEST TO SAVE DATA TO CLOUD FAILED.", true},
    {"CommitFailed", Operation::kSave, Situation::kSlotsFull, "Failed to upload game save file.",
     "FAILED WHEN UPLOADING GAME SAVE.", false},
    {"ReadOpenFailed", Operation::kRead, Situation::kServerGone, "Failed to read data from server.",
     "COULD NOT READ DATA FROM CLOUD.", false},
    {"DataReadFailed", Operation::kRead, Situation::kSignedOutMidRead,
     "Failed to get data from server.", "COULD NOT GET DATA FROM CLOUD", false},
    {"DeleteOpenFailed", Operation::kDelete, Situation::kServerGone, "Failed to delete game file.",
     "REQUEST TO DELETE CLOUD FILE FAILED.", false},
};

class CloudFailureTest : public testing_support::CloudGameFixture,
                         public testing::WithParamInterface<FailureCase> {
 protected:
  void DeclinePrompt() {
    ASSERT_TRUE(FramesUntil([this] { return Active("cloud-sign-in-not-now-button"); }));
    Click("cloud-sign-in-not-now-button");
    Frames(3);
  }

  // SIGKILL cannot be caught, so the server gets no chance to finish requests. Waiting for it
  // keeps the next step from racing with its exit.
  void KillServer() {
    server_->Signal(SIGKILL);
    server_->Wait();
  }

  void FillSlots() {
    std::ifstream in(dataDir_.File("cloud-account.json"));
    std::string token = nlohmann::json::parse(in)["token"].get<std::string>();
    std::string document = R"({"sfxVolume":1.0,"hearts":1,"saveDate":"1/1/2026",)"
                           R"("secondsPlayed":1,"levels":[{"id":"a001"}]})";
    for (int i = 0; i < 8; ++i) {
      auto put = server_->Client()->Put("/v1/slots/other-" + std::to_string(i),
                                        {{"Authorization", "Bearer " + token}}, document,
                                        "application/json");
      ASSERT_TRUE(put && put->status == 200) << (put ? put->body : "no answer");
    }
  }

  void Arrange(Situation situation) {
    // Offline, the server is never reached: none is started.
    if (situation == Situation::kOffline || situation == Situation::kOfflineNotSigned) {
      return StartOffline(situation == Situation::kOffline);
    }
    bool signIn = situation != Situation::kNotSigned;
    StartGame(signIn);
    if (!signIn) DeclinePrompt();
    if (situation == Situation::kServerGone) KillServer();
    if (situation == Situation::kSlotsFull) FillSlots();
  }

  void Start(Operation operation) {
    auto start = [this] { ++started_; };
    // Samples the top message at the moment the action runs, which is how the test learns which of
    // the two came first.
    auto ended = [this] {
      ++ended_;
      messageWhenEnded_ = TopMessage();
    };
    switch (operation) {
      case Operation::kSave:
        return PlayServicesUtilities::SaveGameToCloud(*engine_, start, ended);
      case Operation::kRead:
        return PlayServicesUtilities::ReadGameDataFromCloud(*engine_, start, ended);
      case Operation::kDelete:
        return PlayServicesUtilities::DeleteCloudGame(*engine_, start, ended);
    }
  }

  int started_ = 0;
  int ended_ = 0;
  // A marker that matches no message in the table.
  std::string messageWhenEnded_ = "<not ended>";
};

// Gives the table a suite of its own, apart from the plain tests below that use the base fixture
// and have no parameter to read.
class CloudFailureTable : public CloudFailureTest {};

TEST_P(CloudFailureTable, TellsThePlayerLogsAndEndsOnce) {
  const FailureCase& row = GetParam();
  Arrange(row.situation);
  if (HasFatalFailure()) return;
  // A known earlier text shows whether the operation cleared it or left it alone. The member is
  // static, so each row sets it afresh.
  PlayServicesUtilities::dataReceivedFromCloud = "{\"earlier\":1}";
  // Taken after Arrange, so requests made while starting up do not count.
  int slotRequests = services().slotRequestsSent();

  Start(row.operation);
  // No frame runs between Start and this call, so the open has not yet been answered.
  if (row.situation == Situation::kSignedOutMidRead) services().SignOut();
  // The start action has already run when the operation returns, even for those that fail.
  EXPECT_EQ(started_, 1);
  ASSERT_TRUE(FramesUntil([this] { return ended_ > 0; }));
  // Leaves time for a message that follows the ended action, and for a mistaken second ending to
  // show up.
  Frames(30);

  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(TopMessage(), row.message);
  // For SaveOffline the sampled message equals the expected one, giving false on both sides; for
  // SaveNotSigned it differs, giving true on both.
  EXPECT_EQ(messageWhenEnded_ != row.message, row.endedBeforeMessage)
      << "message when the ended action ran: " << messageWhenEnded_;
  if (*row.logLine) {
    EXPECT_EQ(LogCount(row.logLine), 1);
  }
  // With the network known to be gone, the operation must fail without sending any slot request.
  if (row.situation == Situation::kOffline || row.situation == Situation::kOfflineNotSigned) {
    EXPECT_EQ(services().slotRequestsSent(), slotRequests);
  }
  // Only a data read that fails clears the text of the last read.
  bool cleared = row.situation == Situation::kSignedOutMidRead;
  EXPECT_EQ(PlayServicesUtilities::dataReceivedFromCloud, cleared ? "" : "{\"earlier\":1}");
}

INSTANTIATE_TEST_SUITE_P(Failures, CloudFailureTable, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           // The row name becomes the last part of the test name, so it must be
                           // unique and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(CloudFailureTest, TwoSavesInFlightBothEndWithTheSecondSavesAction) {
  StartGame(true);
  std::vector<std::string> ends;
  PlayServicesUtilities::SaveGameToCloud(*engine_, {}, [&ends] { ends.push_back("first"); });
  PlayServicesUtilities::SaveGameToCloud(*engine_, {}, [&ends] { ends.push_back("second"); });
  ASSERT_TRUE(FramesUntil([&ends] { return ends.size() == 2; }));
  EXPECT_EQ(ends, (std::vector<std::string>{"second", "second"}));
  // Both saw the slot empty: the second found the first's game there, with as much play time,
  // and the cloud kept it.
  EXPECT_EQ(LogCount("GAME SAVE SUCCESFULLY UPLOADED."), 1);
  EXPECT_EQ(LogCount("CLOUD KEPT THE GAME UPLOADED MEANWHILE."), 1);
}

// The save gives the slot something to read, and the first read leaves the copy that the last one
// falls back on. One counter serves all three operations, so each wait names the next total.
TEST_F(CloudFailureTest, AReadWithoutNetworkAnswersFromTheCopyOfTheLastRead) {
  StartGame(true);
  int ended = 0;
  PlayServicesUtilities::SaveGameToCloud(*engine_, {}, [&ended] { ++ended; });
  ASSERT_TRUE(FramesUntil([&ended] { return ended == 1; }));
  PlayServicesUtilities::ReadGameDataFromCloud(*engine_, {}, [&ended] { ++ended; });
  ASSERT_TRUE(FramesUntil([&ended] { return ended == 2; }));
  std::string read = PlayServicesUtilities::dataReceivedFromCloud;
  ASSERT_FALSE(read.empty());

  KillServer();
  // Emptied so that the text can only come back through the new read.
  PlayServicesUtilities::dataReceivedFromCloud.clear();
  PlayServicesUtilities::ReadGameDataFromCloud(*engine_, {}, [&ended] { ++ended; });
  ASSERT_TRUE(FramesUntil([&ended] { return ended == 3; }));
  EXPECT_EQ(PlayServicesUtilities::dataReceivedFromCloud, read);
  EXPECT_EQ(TopMessage(), "Game progress uploaded.");  // no failure shown
}

}  // namespace
