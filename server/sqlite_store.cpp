#include "server/sqlite_store.hpp"

#include "server/sql_store.hpp"
#include "server/sqlite_checkpointer.hpp"
#include "server/sqlite_connection.hpp"

namespace brickfall::server {

namespace {

// How often the WAL is copied back into the database, in real time.
constexpr std::chrono::milliseconds kCheckpointInterval(200);

/// The SQL store, with the thread that checkpoints its file; the thread stops first.
class SqliteStore : public SqlStore {
 public:
  SqliteStore(const std::string& path, ConnectionPool::Factory open, int connections,
              SqlDialect dialect)
      : SqlStore(std::move(open), connections, dialect), checkpointer_(path, kCheckpointInterval) {}

 private:
  SqliteCheckpointer checkpointer_;
};

}  // namespace

std::unique_ptr<SaveStore> OpenSqliteStore(const std::string& path,
                                           std::chrono::milliseconds busyTimeout, int connections) {
  auto shared = std::make_shared<SqliteShared>(path);
  auto open = [path, busyTimeout, shared]() -> std::unique_ptr<SqlConnection> {
    return std::make_unique<SqliteConnection>(path, busyTimeout, shared);
  };
  // A write transaction locks the whole file, so the account needs no lock of its own.
  SqlDialect dialect{"SELECT next_version FROM accounts WHERE id = $1", nullptr};
  return std::make_unique<SqliteStore>(path, open, connections, dialect);
}

}  // namespace brickfall::server
