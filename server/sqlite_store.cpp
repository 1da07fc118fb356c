#include "server/sqlite_store.hpp"

#include <sys/stat.h>

#include "server/sql_store.hpp"
#include "server/sqlite_checkpointer.hpp"
#include "server/sqlite_connection.hpp"

namespace brickfall::server {

namespace {

// How often the WAL is copied back into the database, in real time, and the log's size (in
// 16 KiB frames) at which a commit asks for a copy sooner.
constexpr std::chrono::milliseconds kCheckpointInterval(200);
constexpr int kCheckpointAtFrames = 256;

/// The SQL store, with the thread that checkpoints its file; the thread stops first.
class SqliteStore : public SqlStore {
 public:
  SqliteStore(const std::string& path, std::shared_ptr<SqliteShared> shared,
              ConnectionPool::Factory open, int connections, SqlDialect dialect)
      : SqlStore(std::move(open), connections, dialect),
        path_(path),
        shared_(std::move(shared)),
        checkpointer_(path, kCheckpointInterval) {
    shared_->logWritten = [this](int frames) {
      if (frames >= kCheckpointAtFrames) checkpointer_.Wake();
    };
  }
  ~SqliteStore() override { shared_->logWritten = nullptr; }

  std::optional<std::int64_t> LogFileBytes() const override {
    struct stat info {};
    if (stat((path_ + "-wal").c_str(), &info) != 0) return 0;
    return static_cast<std::int64_t>(info.st_size);
  }

 private:
  std::string path_;
  std::shared_ptr<SqliteShared> shared_;
  SqliteCheckpointer checkpointer_;
};

}  // namespace

std::unique_ptr<SaveStore> OpenSqliteStore(const std::string& path,
                                           std::chrono::milliseconds busyTimeout, int connections) {
  auto shared = std::make_shared<SqliteShared>(path);
  auto open = [path, busyTimeout, shared]() -> std::unique_ptr<SqlConnection> {
    return std::make_unique<SqliteConnection>(path, busyTimeout, shared);
  };
  // A write transaction locks the whole file, so accounts and levels need no locks of their own.
  SqlDialect dialect{"SELECT next_version FROM accounts WHERE id = $1", nullptr,
                     "SELECT hidden, account_id FROM levels WHERE code = $1"};
  return std::make_unique<SqliteStore>(path, shared, open, connections, dialect);
}

}  // namespace brickfall::server
