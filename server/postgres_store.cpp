#include "server/postgres_store.hpp"

#include "server/postgres_connection.hpp"
#include "server/sql_store.hpp"

namespace brickfall::server {

std::unique_ptr<SaveStore> OpenPostgresStore(const std::string& url,
                                             std::chrono::milliseconds timeout, int connections) {
  auto open = [url, timeout]() -> std::unique_ptr<SqlConnection> {
    return std::make_unique<PostgresConnection>(url, timeout);
  };
  // The account's row lock orders two devices' uploads, also across server processes; the
  // advisory lock keeps two processes starting together from migrating at once.
  SqlDialect dialect{"SELECT next_version FROM accounts WHERE id = $1 FOR UPDATE",
                     "SELECT pg_advisory_xact_lock(7316452)"};
  return std::make_unique<SqlStore>(open, connections, dialect);
}

}  // namespace brickfall::server
