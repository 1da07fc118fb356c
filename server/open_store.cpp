#include "server/open_store.hpp"

#include "server/postgres_store.hpp"
#include "server/sqlite_store.hpp"

namespace brickfall::server {

std::unique_ptr<SaveStore> OpenStore(const std::string& spec, std::chrono::milliseconds timeout,
                                     int connections) {
  const std::string sqlite = "sqlite:";
  if (spec.rfind(sqlite, 0) == 0) {
    return OpenSqliteStore(spec.substr(sqlite.size()), timeout, connections);
  }
  return OpenPostgresStore(spec, timeout, connections);
}

}  // namespace brickfall::server
