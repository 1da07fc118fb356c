// The state dump says whether a cloud account is present, never what
// signs it in.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/state_dump.hpp"
#include "support/cloud_game_fixture.hpp"

namespace {

class StateDumpCloudTest : public testing_support::CloudGameFixture {};

TEST_F(StateDumpCloudTest, ShowsOnlyWhetherAnAccountIsPresent) {
  AddSystems();
  EXPECT_EQ(brickfall::DumpState(*engine_)["cloudAccount"], "absent");
  engine_.reset();
  SwitchDevice(dataDir_.path());

  StartGame(true);
  OpenWindow();
  ASSERT_TRUE(Settle());
  Click("transfer-code-button");  // the code is on screen
  std::ifstream in(dataDir_.File("cloud-account.json"));
  nlohmann::json account = nlohmann::json::parse(in);

  std::string dump = brickfall::DumpState(*engine_).dump();
  EXPECT_NE(dump.find(R"("cloudAccount":"present")"), std::string::npos);
  for (const char* secret : {"token", "code"}) {
    std::string value = account[secret].get<std::string>();
    ASSERT_FALSE(value.empty());
    EXPECT_EQ(dump.find(value), std::string::npos) << secret;
  }
}

}  // namespace
