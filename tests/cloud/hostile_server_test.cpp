// The game's cloud client against a server that misbehaves, on a loopback port: one row a
// behaviour. For each the frame loop keeps running and quits promptly, memory stays bounded,
// nothing unchecked is kept or logged in full, the progress on the device is unchanged, and the
// player sees the right message.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "cloud/cloud_sign_in_dialog.hpp"
#include "cloud/play_services_utilities.hpp"
#include "engine/core/atomic_file.hpp"
#include "engine/services/cloud_account.hpp"
#include "engine/services/cloud_slot_cache.hpp"
#include "protocol/cloud_api.hpp"
#include "state/cloud_record.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/cloud_game_fixture.hpp"
#include "support/hostile_http_server.hpp"

namespace {

using brickfall::GameData;
using brickfall::PlayServicesUtilities;
using brickfall::SceneValues;
using testing_support::HostileHttpServer;
using Connection = HostileHttpServer::Connection;
using Request = HostileHttpServer::Request;

enum class Misbehaviour {
  kHugeBody,           ///< 100 MB of body behind its Content-Length
  kCompressionBomb,    ///< 100 kB of gzip, never asked for, that inflates to 100 MB
  kEndlessChunks,      ///< chunks of 64 kB without end
  kSlowDrip,           ///< the whole answer one byte every half second
  kNotADocument,       ///< {"hello":"world"}
  kUnknownIdsOnly,     ///< 5,000 level records, none of them a level of the game
  kHugePlayTime,       ///< 2,147,483,645 seconds of play, ten seconds from overflowing an int
  kCrLfToken,          ///< a sign-in answer whose token ends a header line
  kControlCharacters,  ///< a cloud game whose date holds ESC and BEL
  kInvalidJson,        ///< a document cut in the middle
  k401,
  k429,  ///< with Retry-After, for the slot and the probes after the first
  k500,
  k503,            ///< with Retry-After, for the slot and the probes after the first
  kRedirect,       ///< 302 to another server on another port
  kSelfSignedTls,  ///< https:// behind a certificate no one trusts
};

/// What the player sees in the end.
enum class Outcome {
  kReadFailed,    ///< the main screen without a cloud game, "Failed to read data from server."
  kCannotRead,    ///< the main screen without a cloud game, "The cloud game cannot be read."
  kShown,         ///< the main screen with the cloud game, no message
  kSignInFailed,  ///< the sign-in dialog, still up, says why
  kOffline,       ///< the offline screen only
};

struct Row {
  const char* name;
  Misbehaviour kind;
  Outcome outcome;
};

const Row kRows[] = {
    {"HugeBody", Misbehaviour::kHugeBody, Outcome::kReadFailed},
    {"CompressionBomb", Misbehaviour::kCompressionBomb, Outcome::kReadFailed},
    {"EndlessChunks", Misbehaviour::kEndlessChunks, Outcome::kReadFailed},
    {"SlowDrip", Misbehaviour::kSlowDrip, Outcome::kReadFailed},
    {"NotADocument", Misbehaviour::kNotADocument, Outcome::kCannotRead},
    {"UnknownIdsOnly", Misbehaviour::kUnknownIdsOnly, Outcome::kCannotRead},
    {"HugePlayTime", Misbehaviour::kHugePlayTime, Outcome::kCannotRead},
    {"CrLfToken", Misbehaviour::kCrLfToken, Outcome::kSignInFailed},
    {"ControlCharacters", Misbehaviour::kControlCharacters, Outcome::kShown},
    {"InvalidJson", Misbehaviour::kInvalidJson, Outcome::kCannotRead},
    {"Unauthorized401", Misbehaviour::k401, Outcome::kReadFailed},
    {"TooMany429", Misbehaviour::k429, Outcome::kReadFailed},
    {"ServerError500", Misbehaviour::k500, Outcome::kReadFailed},
    {"Unavailable503", Misbehaviour::k503, Outcome::kReadFailed},
    {"RedirectToAnotherHost", Misbehaviour::kRedirect, Outcome::kReadFailed},
    {"SelfSignedTls", Misbehaviour::kSelfSignedTls, Outcome::kOffline},
};

constexpr const char* kAccountId = "3f2b8c1e-5d4a-4b6f-9e8d-7c6b5a4f3e2d";
constexpr const char* kToken = "Zm9vYmFyYmF6cXV4cXV1eGNvcmdlZ3JhdWx0Z2FycGx";
/// Seconds a Retry-After asks the probes to wait.
constexpr int kRetryAfter = 600;
/// The longest a frame may take: far above a frame's work, far below a frame that waits on the
/// network or swallows a huge answer.
constexpr double kLongestFrameSeconds = 1.0;
/// The most the process may grow during a row.
constexpr std::size_t kMostGrowth = 64u << 20;

/// A cloud game of the catalogue's first level passed, with this date and play time.
std::string CloudGame(const std::string& saveDate, long long secondsPlayed) {
  nlohmann::json document = {{"sfxVolume", 1.0},
                             {"hearts", 2},
                             {"saveDate", saveDate},
                             {"secondsPlayed", secondsPlayed},
                             {"levels", {{{"id", "a001"}, {"passed", true}, {"stars", 3}}}}};
  return document.dump();
}

const std::string& Bomb() {
  static const std::string bomb = HostileHttpServer::GzipOfZeros(100u << 20);
  return bomb;
}

std::string UnknownIds() {
  nlohmann::json levels = nlohmann::json::array();
  for (int i = 0; i < 5000; ++i) levels.push_back({{"id", "z" + std::to_string(i)}});
  return nlohmann::json{{"levels", levels}}.dump();
}

class HostileServerTable : public testing_support::CloudGameFixture,
                           public testing::WithParamInterface<Row> {
 protected:
  /// The answer to the slot's read, as the row has it.
  void AnswerSlot(Misbehaviour kind, Connection& connection) {
    const std::string etag = "ETag: \"7\"";
    switch (kind) {
      case Misbehaviour::kHugeBody: {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(100u << 20) + "\r\n\r\n";
        if (!connection.Write(head)) return;
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 100 && connection.Write(block); ++i) {
        }
        return;
      }
      case Misbehaviour::kCompressionBomb:
        connection.Write(HostileHttpServer::Answer(200, Bomb(), {etag, "Content-Encoding: gzip"}));
        return;
      case Misbehaviour::kEndlessChunks: {
        if (!connection.Write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
        const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
        while (connection.Write(chunk)) {
        }
        return;
      }
      case Misbehaviour::kSlowDrip: {
        std::string answer = HostileHttpServer::Answer(200, CloudGame("3/7/2026", 60), {etag});
        for (char c : answer) {
          if (!connection.Write(std::string(1, c)) ||
              !connection.Pause(std::chrono::milliseconds(500))) {
            return;
          }
        }
        return;
      }
      case Misbehaviour::kNotADocument:
        connection.Write(HostileHttpServer::Answer(200, R"({"hello":"world"})", {etag}));
        return;
      case Misbehaviour::kUnknownIdsOnly:
        connection.Write(HostileHttpServer::Answer(200, UnknownIds(), {etag}));
        return;
      case Misbehaviour::kHugePlayTime:
        connection.Write(
            HostileHttpServer::Answer(200, CloudGame("3/7/2026", 2147483645LL), {etag}));
        return;
      case Misbehaviour::kControlCharacters:
        connection.Write(
            HostileHttpServer::Answer(200, CloudGame("3/7/2026\x1b[2J\a", 60), {etag}));
        return;
      case Misbehaviour::kInvalidJson: {
        std::string whole = CloudGame("3/7/2026", 60);
        connection.Write(HostileHttpServer::Answer(200, whole.substr(0, whole.size() / 2), {etag}));
        return;
      }
      case Misbehaviour::k401:
        connection.Write(HostileHttpServer::Answer(401, R"({"error":"who are you"})"));
        return;
      case Misbehaviour::k429:
      case Misbehaviour::k503:
        connection.Write(Patience(kind));
        return;
      case Misbehaviour::k500:
        connection.Write(HostileHttpServer::Answer(500, "<html>oops</html>"));
        return;
      case Misbehaviour::kRedirect:
        connection.Write(HostileHttpServer::Answer(
            302, "", {"Location: " + elsewhere_->url() + "/v1/slots/qelsavegame"}));
        return;
      case Misbehaviour::kCrLfToken:
      case Misbehaviour::kSelfSignedTls:
        connection.Write(HostileHttpServer::Answer(404, ""));
        return;
    }
  }

  static std::string Patience(Misbehaviour kind) {
    return HostileHttpServer::Answer(kind == Misbehaviour::k429 ? 429 : 503, "{}",
                                     {"Retry-After: " + std::to_string(kRetryAfter)});
  }

  void Answer(Misbehaviour kind, const Request& request, Connection& connection) {
    if (request.path == brickfall::protocol::kHealthPath) {
      bool patience = (kind == Misbehaviour::k429 || kind == Misbehaviour::k503) && probes_++ > 0;
      connection.Write(patience ? Patience(kind)
                                : HostileHttpServer::Answer(200, R"({"status":"ok"})"));
    } else if (request.path == brickfall::protocol::kAccountsPath) {
      nlohmann::json answer = {{"account", kAccountId},
                               {"token", std::string(kToken, 30) + "\r\nX-Injected: 1"},
                               {"code", "ABCD-EFGH-JKMN-PQRS"}};
      connection.Write(HostileHttpServer::Answer(201, answer.dump()));
    } else {
      AnswerSlot(kind, connection);
    }
  }

  /// Runs frames until `done`, at most 15 s of real time, keeping the longest frame and the most
  /// memory seen.
  bool RunUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      auto start = std::chrono::steady_clock::now();
      engine_->Frame(1.0 / 60);
      longestFrame_ =
          std::max(longestFrame_,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      peakMemory_ = std::max(peakMemory_, testing_support::ResidentBytes());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  /// Writes the device's progress (20 levels passed) and its account on `url`: signed in, or not
  /// asked yet.
  void PrepareDevice(const std::string& url, bool signedIn) {
    engine::CloudAccount account;
    account.serverUrl = url;
    if (signedIn) {
      account.accountId = kAccountId;
      account.deviceToken = kToken;
      account.transferCode = "ABCD-EFGH-JKMN-PQRS";
    }
    std::string error;
    ASSERT_TRUE(account.Save(dataDir_.File(engine::CloudAccount::kFileName), &error)) << error;
    GameData progress = GameData::CreateDefaultData({2026, 3, 1});
    for (int i = 0; i < 20; ++i) {
      progress.levels[std::size_t(i)].passed = true;
      progress.levels[std::size_t(i)].stars = 4;
    }
    progress.hearts = 3;
    progress.secondsPlayed = 4321;
    ASSERT_TRUE(brickfall::GameDataManager::SaveData(*engine_, progress));
  }

  std::unique_ptr<HostileHttpServer> server_;
  std::unique_ptr<HostileHttpServer> elsewhere_;
  std::atomic<int> probes_{0};
  double longestFrame_ = 0;
  std::size_t peakMemory_ = 0;
};

TEST_P(HostileServerTable, TheGameStaysWholeAndSaysWhatHappened) {
  const Row& row = GetParam();
  const Misbehaviour kind = row.kind;
  if (kind == Misbehaviour::kRedirect) {
    elsewhere_ = std::make_unique<HostileHttpServer>([](const Request&, Connection& connection) {
      connection.Write(HostileHttpServer::Answer(200, CloudGame("3/7/2026", 60)));
    });
  }
  server_ = std::make_unique<HostileHttpServer>(
      [this, kind](const Request& request, Connection& connection) {
        Answer(kind, request, connection);
      },
      kind == Misbehaviour::kSelfSignedTls);
  PrepareDevice(server_->url(), kind != Misbehaviour::kCrLfToken);
  if (HasFatalFailure()) return;
  const std::vector<std::uint8_t> saveBefore =
      engine::AtomicFile::Read(brickfall::GameDataManager::SavePath(*engine_), 1 << 20).bytes;

  // A short deadline, so that the drip row ends soon.
  engine::HttpLimits limits;
  limits.deadlineSeconds = 3;
  AddSystems(brickfall::AdvertSource::kFill, limits);
  services().SetClock([this] { return ProbeClock(); });
  RegisterContent();
  const std::size_t memoryBefore = testing_support::ResidentBytes();
  peakMemory_ = memoryBefore;
  engine_->LoadSceneNow("MainMenu");
  ASSERT_TRUE(RunUntil([this] { return services().probesAnswered() > 0; }));

  if (kind == Misbehaviour::kCrLfToken) {
    // The start-up prompt: a new account, whose answer the game must not take.
    ASSERT_TRUE(RunUntil([this] { return Active("cloud-sign-in-create-button"); }));
    Click("cloud-sign-in-create-button");
    ASSERT_TRUE(RunUntil([this] {
      return Text("cloud-sign-in-status") != brickfall::CloudSignInDialog::kWaitingText;
    }));
  } else {
    OpenWindow();
    ASSERT_TRUE(RunUntil([this] { return !Active("loading-screen"); }));
    Frames(2);
  }

  // The right message.
  switch (row.outcome) {
    case Outcome::kReadFailed:
    case Outcome::kCannotRead:
      EXPECT_EQ(TopMessage(), row.outcome == Outcome::kReadFailed
                                  ? "Failed to read data from server."
                                  : "The cloud game cannot be read.");
      EXPECT_TRUE(Active("cloud-data-screen"));
      EXPECT_FALSE(Active("go-to-cloud-game-button"));
      break;
    case Outcome::kShown:
      EXPECT_EQ(TopMessage(), "");
      EXPECT_TRUE(Active("go-to-cloud-game-button"));
      // Not a date once its control characters are gone: shown as it stands, without them.
      EXPECT_EQ(Text("cloud-game-date"), "(3/7/2026[2J)");
      break;
    case Outcome::kSignInFailed:
      EXPECT_EQ(Text("cloud-sign-in-status"),
                "The cloud server could not sign you in. Try again later.");
      EXPECT_FALSE(SceneValues::userSigned);
      break;
    case Outcome::kOffline:
      EXPECT_TRUE(Active("offline-screen"));
      EXPECT_FALSE(Active("loading-screen"));
      EXPECT_TRUE(server_->Requests().empty()) << "an untrusted server was told something";
      EXPECT_GT(server_->connections(), 0);
      break;
  }

  // What the server says only reaches the game checked.
  if (kind == Misbehaviour::k401) {
    EXPECT_EQ(engine::CloudAccount::Load(dataDir_.File(engine::CloudAccount::kFileName), nullptr)
                  ->deviceToken,
              "");
  }
  if (kind == Misbehaviour::kCrLfToken) {
    std::optional<engine::CloudAccount> account =
        engine::CloudAccount::Load(dataDir_.File(engine::CloudAccount::kFileName), nullptr);
    ASSERT_TRUE(account);
    EXPECT_FALSE(account->signedIn());
    for (const Request& request : server_->Requests()) {
      EXPECT_EQ(request.headers.count("x-injected"), 0u) << request.path;
    }
  }
  if (kind == Misbehaviour::kRedirect) {
    EXPECT_EQ(elsewhere_->connections(), 0);
  }
  if (kind == Misbehaviour::k429 || kind == Misbehaviour::k503) {
    // The probes wait as long as the server asks, and no longer.
    ASSERT_TRUE(RunUntil([this] { return services().probesAnswered() == 1; }));
    SkipProbeSeconds(engine::CloudGameServices::kProbeSeconds + 1);
    ASSERT_TRUE(RunUntil([this] { return services().probesAnswered() == 2; }));
    SkipProbeSeconds(kRetryAfter - 60);
    Frames(30);
    EXPECT_EQ(services().probesSent(), 2);
    SkipProbeSeconds(61);
    ASSERT_TRUE(RunUntil([this] { return services().probesSent() == 3; }));
    EXPECT_EQ(engine_->device().InternetReachable(), kind == Misbehaviour::k429);
  }

  // Nothing unchecked is kept, or logged in full.
  EXPECT_LE(PlayServicesUtilities::dataReceivedFromCloud.size(),
            brickfall::protocol::kMaxDocumentBytes);
  engine::CloudSlotCache cache(dataDir_.File(engine::CloudSlotCache::kFileName));
  if (std::optional<engine::CloudSlotCache::Slot> kept = cache.Load(kAccountId, "qelsavegame")) {
    EXPECT_TRUE(brickfall::ReadCloudGame(kept->document, nullptr)) << "an unchecked copy is kept";
  }
  for (const engine::Log::Line& line : engine_->log().lines()) {
    EXPECT_LT(line.text.size(), 2048u) << line.text.substr(0, 200);
    for (char c : line.text) {
      ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20) << "a control character in the log";
    }
  }

  // The device's progress is as it was.
  EXPECT_EQ(engine::AtomicFile::Read(brickfall::GameDataManager::SavePath(*engine_), 1 << 20).bytes,
            saveBefore);
  ASSERT_TRUE(SceneValues::levels);
  EXPECT_TRUE((*SceneValues::levels)[19].passed);
  EXPECT_EQ(SceneValues::hearts, 3);

  // The frames went on, and memory stayed within bounds.
  EXPECT_LT(longestFrame_, kLongestFrameSeconds);
  EXPECT_LT(peakMemory_ - memoryBefore, kMostGrowth);

  // Quitting while an answer is still arriving does not wait for it: the server sees the game
  // hang up. (Every other row's answer has ended, or been dropped, within milliseconds.)
  if (kind == Misbehaviour::kSlowDrip) {
    ASSERT_TRUE(RunUntil([this] { return server_->writing() == 0; }));
    Click("delete-data-button");  // reads the slot again
    ASSERT_TRUE(RunUntil([this] { return server_->writing() > 0; }));
    int hungUp = server_->hungUp();
    engine_.reset();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server_->hungUp() == hungUp && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(server_->hungUp(), hungUp) << "the game waited for the answer to end";
  }
}

INSTANTIATE_TEST_SUITE_P(Behaviours, HostileServerTable, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
