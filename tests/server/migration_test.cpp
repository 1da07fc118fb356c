// A store made by an earlier server is migrated at start-up: what it holds stays, and what the
// later schema adds works on it.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "server/postgres_connection.hpp"
#include "server/secrets.hpp"
#include "server/sqlite_connection.hpp"
#include "server/support/cloud_fixture.hpp"

namespace testing_support {
namespace {

namespace server = brickfall::server;

// The store as the first released server left it: schema version 1.
const char* const kFirstSchema[] = {
    "CREATE TABLE accounts (id TEXT PRIMARY KEY, code_hash TEXT NOT NULL UNIQUE,"
    " next_version BIGINT NOT NULL, created_at BIGINT NOT NULL)",
    "CREATE TABLE devices (token_hash TEXT PRIMARY KEY,"
    " account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
    " created_at BIGINT NOT NULL)",
    "CREATE INDEX devices_by_account ON devices(account_id)",
    "CREATE TABLE slots (account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL, version BIGINT NOT NULL, seconds_played BIGINT NOT NULL,"
    " document TEXT NOT NULL, updated_at BIGINT NOT NULL, PRIMARY KEY (account_id, name))",
    "CREATE TABLE schema_version (version BIGINT NOT NULL)",
    "INSERT INTO schema_version (version) VALUES (1)",
};

class CloudMigrationTest : public CloudTest {
 protected:
  // The servers start only once the old store is there.
  void SetUp() override {
    if (GetParam() == Backend::Postgres && TestPostgresUrl().empty()) {
      GTEST_SKIP() << "no PostgreSQL: scripts/postgres-test.sh runs these";
    }
  }

  std::unique_ptr<server::SqlConnection> Connect() {
    if (GetParam() == Backend::Sqlite) {
      const std::string path = folder_.File("cloud.sqlite");
      return std::make_unique<server::SqliteConnection>(
          path, std::chrono::seconds(5), std::make_shared<server::SqliteShared>(path));
    }
    return std::make_unique<server::PostgresConnection>(TestPostgresUrl(), std::chrono::seconds(5));
  }
};

TEST_P(CloudMigrationTest, AStoreOfTheFirstSchemaKeepsItsSlotsAndTakesLevels) {
  const std::string token = server::NewDeviceToken();
  const std::string account = server::NewAccountId();
  const std::string document = Document(321, 4);
  {
    auto connection = Connect();
    if (GetParam() == Backend::Postgres) {
      connection->Exec(
          "DROP TABLE IF EXISTS level_reports, level_likes, levels, slots, devices, accounts,"
          " schema_version CASCADE");
    }
    for (const char* statement : kFirstSchema) connection->Exec(statement);
    connection->Run("INSERT INTO accounts VALUES ($1, $2, 5, 0)",
                    {account, server::Sha256Hex("not a code")});
    connection->Run("INSERT INTO devices VALUES ($1, $2, 0)", {server::Sha256Hex(token), account});
    connection->Run("INSERT INTO slots VALUES ($1, 'qelsavegame', 4, 321, $2, 0)",
                    {account, document});
  }
  StartServers();  // two at once on PostgreSQL: one migrates, the other waits for it
  for (int device = 0; device < ServerCount(); ++device) {
    auto read = Http(device).Get("/v1/slots/qelsavegame", Bearer(token));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, 200) << read->body;
    EXPECT_EQ(read->body, document);
    EXPECT_EQ(read->get_header_value("ETag"), "\"4\"");
  }
  const nlohmann::json level = {{"name", "Old hand"},
                                {"author", "Ann"},
                                {"picture", "legend:\n  r = brickRed\ngrid:\n  rr\n"}};
  auto shared = Http().Post("/v1/levels", Bearer(token), level.dump(), "application/json");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->status, 201) << shared->body;
  auto upload =
      Http(1).Put("/v1/slots/qelsavegame", Bearer(token), Document(400, 2), "application/json");
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->status, 200);
  EXPECT_EQ(upload->get_header_value("ETag"), "\"5\"");  // the account's next version, as kept
}

INSTANTIATE_CLOUD_TEST(CloudMigrationTest);

}  // namespace
}  // namespace testing_support
