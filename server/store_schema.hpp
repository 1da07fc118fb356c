#pragma once

#include <functional>
#include <string>

namespace brickfall::server {

/// The version of the schema this server writes. Stores from older servers are migrated up to
/// it at start-up; a store with a newer version is refused.
int LatestSchemaVersion();

/// The statement that creates the one-row table holding the schema version, when missing.
const char* SchemaVersionTableStatement();

/// Brings a store from `current` up to LatestSchemaVersion() by running, through `exec`, the
/// statements of each missing step and then the statement that records the new version. The same
/// SQL serves SQLite and PostgreSQL. The caller holds a transaction and the store's migration
/// lock around it. Throws StoreIncompatible when `current` is newer than this server.
void MigrateSchema(int current, const std::function<void(const std::string& sql)>& exec);

}  // namespace brickfall::server
