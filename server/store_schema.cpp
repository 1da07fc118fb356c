#include "server/store_schema.hpp"

#include <vector>

#include "server/save_store.hpp"

namespace brickfall::server {

namespace {

// Each step of the schema, in order; a released step is never edited, only followed by another.
// Digests are hex text and times are Unix seconds, so that both stores take the same SQL.
const std::vector<std::vector<std::string>>& Steps() {
  static const std::vector<std::vector<std::string>> steps = {
      // 1: accounts, their devices and their slots.
      {
          "CREATE TABLE accounts ("
          " id TEXT PRIMARY KEY,"
          " code_hash TEXT NOT NULL UNIQUE,"
          " next_version BIGINT NOT NULL,"
          " created_at BIGINT NOT NULL)",
          "CREATE TABLE devices ("
          " token_hash TEXT PRIMARY KEY,"
          " account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
          " created_at BIGINT NOT NULL)",
          "CREATE INDEX devices_by_account ON devices(account_id)",
          "CREATE TABLE slots ("
          " account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
          " name TEXT NOT NULL,"
          " version BIGINT NOT NULL,"
          " seconds_played BIGINT NOT NULL,"
          " document TEXT NOT NULL,"
          " updated_at BIGINT NOT NULL,"
          " PRIMARY KEY (account_id, name))",
      },
      // 2: shared levels, their likes and their reports. `hidden`: 0 shown, 1 hidden by
      // reports, 2 by the operator; `reports_cleared`: the reports an operator had seen when
      // last showing it. The lists read the partial indexes of shown levels.
      {
          "CREATE TABLE levels ("
          " code TEXT PRIMARY KEY,"
          " account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
          " name TEXT NOT NULL,"
          " author TEXT NOT NULL,"
          " picture TEXT NOT NULL,"
          " picture_hash TEXT NOT NULL,"
          " likes BIGINT NOT NULL DEFAULT 0,"
          " reports BIGINT NOT NULL DEFAULT 0,"
          " reports_cleared BIGINT NOT NULL DEFAULT 0,"
          " hidden BIGINT NOT NULL DEFAULT 0,"
          " created_at BIGINT NOT NULL)",
          "CREATE INDEX levels_by_account ON levels(account_id, picture_hash)",
          "CREATE INDEX levels_newest ON levels(created_at, code) WHERE hidden = 0",
          "CREATE INDEX levels_most_liked ON levels(likes, created_at, code) WHERE hidden = 0",
          "CREATE TABLE level_likes ("
          " code TEXT NOT NULL REFERENCES levels(code) ON DELETE CASCADE,"
          " account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
          " created_at BIGINT NOT NULL,"
          " PRIMARY KEY (code, account_id))",
          "CREATE TABLE level_reports ("
          " code TEXT NOT NULL REFERENCES levels(code) ON DELETE CASCADE,"
          " account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
          " created_at BIGINT NOT NULL,"
          " PRIMARY KEY (code, account_id))",
      },
  };
  return steps;
}

}  // namespace

int LatestSchemaVersion() {
  return static_cast<int>(Steps().size());
}

const char* SchemaVersionTableStatement() {
  return "CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)";
}

void MigrateSchema(int current, const std::function<void(const std::string& sql)>& exec) {
  const int latest = LatestSchemaVersion();
  if (current > latest) {
    throw StoreIncompatible("the store's schema is version " + std::to_string(current) +
                            ", newer than this server's " + std::to_string(latest) +
                            "; run a newer brickfall-cloud");
  }
  if (current == latest) return;
  for (int step = current; step < latest; ++step) {
    for (const std::string& sql : Steps()[step]) exec(sql);
  }
  exec("DELETE FROM schema_version");
  exec("INSERT INTO schema_version (version) VALUES (" + std::to_string(latest) + ")");
}

}  // namespace brickfall::server
