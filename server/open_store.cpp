/*
 * Picks the store by prefix: "sqlite:saves.db" opens the file "saves.db", and a location without
 * that prefix goes whole to the PostgreSQL opener, which must judge it.
 */
#include "server/open_store.hpp"

#include "server/postgres_store.hpp"
#include "server/sqlite_store.hpp"

namespace brickfall::server {

std::unique_ptr<SaveStore> OpenStore(const std::string& location, std::chrono::milliseconds timeout,
                                     int connections) {
  const std::string sqlite = "sqlite:";
  if (location.rfind(sqlite, 0) == 0) {
    return OpenSqliteStore(location.substr(sqlite.size()), timeout, connections);
  }
  return OpenPostgresStore(location, timeout, connections);
}

}  // namespace brickfall::server
