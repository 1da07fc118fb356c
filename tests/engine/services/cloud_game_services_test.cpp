// The client's promise to the game: results arrive at the start of a later frame, never inside
// the call; with no server set up, everything is offline and nothing is sent.

#include "engine/services/cloud_game_services.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/engine.hpp"
#include "support/hostile_http_server.hpp"
#include "support/temp_dir.hpp"

namespace {

using engine::GameServices;

// Three different requests are queued before any frame runs, so the test covers both the delay and
// the order of delivery. Each callback turns its status into a line of text, which lets one
// comparison check status, order and count together.
TEST(CloudGameServicesTest, WithoutAServerResultsComeAFrameLaterAndNothingIsSent) {
  testing_support::TempDir dir;
  // The device keeps its files in the temporary directory, which is declared first and so outlives
  // the engine.
  engine::Engine engine{engine::Device(dir.path())};
  engine.log().SetEcho(false);
  auto& services = engine.AddSystem(
      std::make_unique<engine::CloudGameServices>(engine, engine::MakePlatformHttpTransport()));
  services.Configure(GameServices::ConfigurationWithSavedGames());
  services.Initialize();
  services.Activate();

  // The callbacks hold this vector by reference, so it has to be alive when the frame below runs
  // them.
  std::vector<std::string> results;
  services.Authenticate(GameServices::SignInInteractivity::kCanPromptAlways,
                        [&results](GameServices::SignInStatus status) {
                          results.push_back(status == GameServices::SignInStatus::kFailed
                                                ? "sign-in failed"
                                                : "sign-in other");
                        });
  services.OpenWithAutomaticConflictResolution(
      "qelsavegame", GameServices::DataSource::kReadCacheOrNetwork,
      GameServices::ConflictResolutionStrategy::kUseLongestPlaytime,
      [&results](GameServices::RequestStatus status, GameServices::SavedGameMetadata slot) {
        // The slot name is part of the text because a failed open must still say which save it was
        // for.
        results.push_back(status == GameServices::RequestStatus::kAuthenticationError
                              ? "open not signed in " + slot.name
                              : "open other");
      });
  services.ReadBinaryData(
      {"qelsavegame", "", false, false},
      [&results](GameServices::RequestStatus status, std::vector<std::uint8_t>) {
        results.push_back(status == GameServices::RequestStatus::kAuthenticationError
                              ? "read not signed in"
                              : "read other");
      });
  // A callback run inside its own call would already have added a line here.
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(engine.device().InternetReachable());

  engine.Frame(1.0 / 60);
  // One frame delivers all three answers, in the order of the calls. Sign-in reports a plain
  // failure, while the two save requests report an authentication error.
  EXPECT_EQ(results, (std::vector<std::string>{"sign-in failed", "open not signed in qelsavegame",
                                               "read not signed in"}));
  EXPECT_FALSE(services.IsAuthenticated());
  EXPECT_EQ(services.requestsSent(), 0);
  EXPECT_FALSE(engine.device().InternetReachable());
}

// The refused address comes first, so the missing account file shows that a refusal writes
// nothing. The accepted loopback address then creates the file, which proves that
// AccountFilePresent can tell the two apart.
TEST(CloudGameServicesTest, AnAddressThatIsNotAllowedIsRefusedAndNotRemembered) {
  testing_support::TempDir dir;
  engine::Engine engine{engine::Device(dir.path())};
  engine.log().SetEcho(false);
  engine::CloudGameServices services(engine, engine::MakePlatformHttpTransport());
  std::string error;
  EXPECT_FALSE(services.UseServer("http://cloud.example.org", true, &error));
  // The refusal has to give its reason, here plain http to a host that is not loopback.
  EXPECT_NE(error.find("without encryption"), std::string::npos);
  EXPECT_FALSE(services.AccountFilePresent());
  EXPECT_TRUE(services.UseServer("http://127.0.0.1:8787", true, &error));
  EXPECT_TRUE(services.AccountFilePresent());
}

TEST(CloudGameServicesTest, HealthProbesFollowTheWallClockOneAtATime) {
  // A headless run plays its frames as fast as it can: ten seconds of frames must not mean ten
  // seconds between probes. And a probe that has not come back is not joined by another.
  std::atomic<bool> answer{true};
  testing_support::HostileHttpServer server(
      [&answer](const testing_support::HostileHttpServer::Request&,
                testing_support::HostileHttpServer::Connection& connection) {
        while (!answer && connection.Pause(std::chrono::milliseconds(10))) {
        }
        connection.Write(testing_support::HostileHttpServer::Answer(200, "{}"));
      });
  testing_support::TempDir dir;
  engine::Engine engine{engine::Device(dir.path())};
  engine.log().SetEcho(false);
  auto& services = engine.AddSystem(
      std::make_unique<engine::CloudGameServices>(engine, engine::MakePlatformHttpTransport()));
  double now = 0;
  std::string error;
  ASSERT_TRUE(services.UseServer(server.url(), false, &error)) << error;

  auto framesUntilAnswered = [&](int answered) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (services.probesAnswered() < answered && std::chrono::steady_clock::now() < deadline) {
      engine.Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return services.probesAnswered() >= answered;
  };
  ASSERT_TRUE(framesUntilAnswered(1));
  EXPECT_TRUE(engine.device().InternetReachable());
  for (int i = 0; i < 60 * 60; ++i) engine.Frame(1.0 / 60);  // an hour of frames
  EXPECT_EQ(services.probesSent(), 1);

  // On a clock of the test's own: a probe every 10 s, and never two at once.
  services.SetClock([&now] { return now; });
  answer = false;
  now = 1e6;
  engine.Frame(1.0 / 60);
  ASSERT_EQ(services.probesSent(), 2);
  for (int i = 0; i < 50; ++i) {
    now += engine::CloudGameServices::kProbeSeconds;
    engine.Frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(services.probesSent(), 2);
  answer = true;
  ASSERT_TRUE(framesUntilAnswered(2));
  now += engine::CloudGameServices::kProbeSeconds - 1;
  engine.Frame(1.0 / 60);
  EXPECT_EQ(services.probesSent(), 2);
  now += 1;
  engine.Frame(1.0 / 60);
  EXPECT_EQ(services.probesSent(), 3);
}

}  // namespace
