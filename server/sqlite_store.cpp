#include "server/sqlite_store.hpp"

#include "server/sql_store.hpp"
#include "server/sqlite_connection.hpp"

namespace brickfall::server {

std::unique_ptr<SaveStore> OpenSqliteStore(const std::string& path,
                                           std::chrono::milliseconds busyTimeout, int connections) {
  auto writers = std::make_shared<std::timed_mutex>();
  auto open = [path, busyTimeout, writers]() -> std::unique_ptr<SqlConnection> {
    return std::make_unique<SqliteConnection>(path, busyTimeout, writers);
  };
  // A write transaction locks the whole file, so the account needs no lock of its own.
  SqlDialect dialect{"SELECT next_version FROM accounts WHERE id = $1", nullptr};
  return std::make_unique<SqlStore>(open, connections, dialect);
}

}  // namespace brickfall::server
