#include "server/support/cloud_fixture.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "protocol/cloud_document.hpp"

namespace testing_support {

std::string BackendName(const testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

std::string TestPostgresUrl() {
  const char* url = std::getenv("BRICKFALL_TEST_POSTGRES");
  return url ? url : "";
}

void CloudTest::SetUp() {
  if (GetParam() == Backend::Postgres && TestPostgresUrl().empty()) {
    GTEST_SKIP() << "no PostgreSQL: scripts/postgres-test.sh runs these";
  }
  StartServers();
}

std::string CloudTest::StoreLocation() const {
  return GetParam() == Backend::Sqlite ? "sqlite:" + folder_.File("cloud.sqlite")
                                       : TestPostgresUrl();
}

void CloudTest::StartServers() {
  // Old clients and processes go first, so a test can call this again after KillServers; the store
  // location stays the same and the data survives.
  clients_.clear();
  servers_.clear();
  const int count = GetParam() == Backend::Sqlite ? 1 : 2;
  std::vector<std::string> args = {"--store", StoreLocation(), "--threads", "8"};
  for (const std::string& option : ServerOptions()) args.push_back(option);
  // All processes are launched before any is waited for, so the two on PostgreSQL start up on the
  // same store at about the same time.
  for (int i = 0; i < count; ++i) servers_.push_back(std::make_unique<CloudProcess>(args));
  for (auto& server : servers_) {
    ASSERT_GT(server->WaitUntilListening(), 0) << server->Stderr();
    clients_.push_back(server->Client());
  }
}

void CloudTest::KillServers() {
  for (auto& server : servers_) {
    server->Signal(SIGKILL);
    // Waits until the process is really gone. The dead entries stay in servers_ until StartServers
    // clears them.
    server->Wait();
  }
}

CloudTest::Account CloudTest::CreateAccount(int device) {
  auto result = Http(device).Post("/v1/accounts");
  if (!result || result->status != 201) {
    ADD_FAILURE() << "no account: " << (result ? result->body : httplib::to_string(result.error()));
    return {};
  }
  auto body = nlohmann::json::parse(result->body);
  return {body["account"], body["token"], body["code"]};
}

std::string CloudTest::SignIn(const std::string& code, int device) {
  nlohmann::json request = {{"code", code}};
  auto result = Http(device).Post("/v1/sessions", request.dump(), "application/json");
  if (!result || result->status != 201) {
    ADD_FAILURE() << "no sign-in: " << (result ? result->body : httplib::to_string(result.error()));
    return "";
  }
  return nlohmann::json::parse(result->body)["token"];
}

httplib::Headers Bearer(const std::string& token) {
  return {{"Authorization", "Bearer " + token}};
}

std::string Document(int secondsPlayed, int hearts) {
  brickfall::protocol::CloudDocument data;
  data.sfxVolume = 1;
  data.hearts = hearts;
  data.saveDate = "3/7/2024";
  data.secondsPlayed = secondsPlayed;
  data.levels = {{"a001", true, true, {10, 20, 30}, {255, 0, 0}, 0.5f, true, 3},
                 {"a002", false, true, {0, 0, 0}, {1, 1, 1}, 1, false, 0}};
  return brickfall::protocol::WriteCloudDocument(data);
}

}  // namespace testing_support
