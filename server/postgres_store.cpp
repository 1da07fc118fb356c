#include "server/postgres_store.hpp"

#include "server/postgres_connection.hpp"
#include "server/sql_store.hpp"

namespace brickfall::server {

std::unique_ptr<SaveStore> OpenPostgresStore(const std::string& url,
                                             std::chrono::milliseconds timeout, int connections) {
  auto open = [url, timeout]() -> std::unique_ptr<SqlConnection> {
    return std::make_unique<PostgresConnection>(url, timeout);
  };
  // The account's row lock orders two devices' uploads (and an account's shares), also across
  // server processes; a level's row lock orders its likes and reports before a delete; the
  // advisory lock keeps two processes starting together from migrating at once.
  SqlDialect dialect{"SELECT next_version FROM accounts WHERE id = $1 FOR UPDATE",
                     "SELECT pg_advisory_xact_lock(7316452)",
                     "SELECT hidden, account_id FROM levels WHERE code = $1 FOR NO KEY UPDATE"};
  return std::make_unique<SqlStore>(open, connections, dialect);
}

}  // namespace brickfall::server
