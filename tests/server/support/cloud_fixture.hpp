#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "server/support/cloud_process.hpp"
#include "support/temp_dir.hpp"

namespace testing_support {

/// Where the servers of a test keep their data.
enum class Backend {
  Sqlite,   ///< one server on a fresh SQLite file
  Postgres  ///< two servers on the database of BRICKFALL_TEST_POSTGRES (skipped when unset)
};

std::string BackendName(const testing::TestParamInfo<Backend>& info);

/// The PostgreSQL URL the store tests run against, or "" (see scripts/postgres-test.sh).
std::string TestPostgresUrl();

/// The header that signs a request in with a device token.
httplib::Headers Bearer(const std::string& token);

/// A cloud document as the game writes it, with this play time and hearts.
std::string Document(int secondsPlayed, int hearts = 1);

/// Tests against real brickfall-cloud processes. Requests of "device" i go to server i modulo
/// the number of servers, so that on PostgreSQL two devices of one account talk to two
/// processes.
class CloudTest : public testing::TestWithParam<Backend> {
 protected:
  struct Account {
    std::string id, token, code;
  };

  void SetUp() override;

  /// Options every server of the test gets, after the store.
  virtual std::vector<std::string> ServerOptions() const { return {"--store-timeout", "1000"}; }

  /// Starts the servers (again, on the same store).
  void StartServers();
  /// Kills them with SIGKILL.
  void KillServers();

  std::string StoreLocation() const;
  int ServerCount() const { return static_cast<int>(servers_.size()); }
  CloudProcess& Server(int device = 0) { return *servers_[device % servers_.size()]; }
  httplib::Client& Http(int device = 0) { return *clients_[device % clients_.size()]; }

  /// A new account, made through device `device`'s server.
  Account CreateAccount(int device = 0);
  /// A further device's token for the account with `code`.
  std::string SignIn(const std::string& code, int device = 1);

  TempDir folder_;
  std::vector<std::unique_ptr<CloudProcess>> servers_;
  std::vector<std::unique_ptr<httplib::Client>> clients_;
};

/// Both backends; the PostgreSQL one skips itself without a database.
#define INSTANTIATE_CLOUD_TEST(Suite)                                                            \
  INSTANTIATE_TEST_SUITE_P(                                                                      \
      Stores, Suite,                                                                             \
      testing::Values(::testing_support::Backend::Sqlite, ::testing_support::Backend::Postgres), \
      ::testing_support::BackendName)

}  // namespace testing_support
