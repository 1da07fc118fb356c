// The client's promise to the game: results arrive at the start of a later frame, never inside
// the call; with no server set up, everything is offline and nothing is sent.

#include "engine/services/cloud_game_services.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "support/temp_dir.hpp"

namespace {

using engine::GameServices;

TEST(CloudGameServicesTest, WithoutAServerResultsComeAFrameLaterAndNothingIsSent) {
  testing_support::TempDir dir;
  engine::Engine engine{engine::Device(dir.path())};
  engine.log().SetEcho(false);
  auto& services = engine.AddSystem(
      std::make_unique<engine::CloudGameServices>(engine, engine::MakePlatformHttpTransport()));
  services.Configure(GameServices::ConfigurationWithSavedGames());
  services.Initialize();
  services.Activate();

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
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(engine.device().InternetReachable());

  engine.Frame(1.0 / 60);
  EXPECT_EQ(results, (std::vector<std::string>{"sign-in failed", "open not signed in qelsavegame",
                                               "read not signed in"}));
  EXPECT_FALSE(services.IsAuthenticated());
  EXPECT_EQ(services.requestsSent(), 0);
  EXPECT_FALSE(engine.device().InternetReachable());
}

TEST(CloudGameServicesTest, AnAddressThatIsNotAllowedIsRefusedAndNotRemembered) {
  testing_support::TempDir dir;
  engine::Engine engine{engine::Device(dir.path())};
  engine.log().SetEcho(false);
  engine::CloudGameServices services(engine, engine::MakePlatformHttpTransport());
  std::string error;
  EXPECT_FALSE(services.UseServer("http://cloud.example.org", true, &error));
  EXPECT_NE(error.find("without encryption"), std::string::npos);
  EXPECT_FALSE(services.AccountFilePresent());
  EXPECT_TRUE(services.UseServer("http://127.0.0.1:8787", true, &error));
  EXPECT_TRUE(services.AccountFilePresent());
}

}  // namespace
