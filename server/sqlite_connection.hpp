#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/sql_connection.hpp"
#include "server/wal_group_sync.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace brickfall::server {

/// What the connections of one process to one SQLite file share.
struct SqliteShared {
  explicit SqliteShared(const std::string& path) : sync(path + "-wal") {}

  /// Held by a write transaction, so that this process's writers queue for each other at once
  /// instead of in SQLite's busy handler, which polls with growing sleeps; other processes
  /// still meet the busy timeout.
  std::timed_mutex writers;
  /// Makes each commit durable before it is answered, one disk sync for many commits.
  WalGroupSync sync;
  /// Told after each commit how many frames the log holds; set once before the store serves.
  std::function<void(int frames)> logWritten;
};

/// One connection to a SQLite file, with its prepared statements.
class SqliteConnection : public SqlConnection {
 public:
  /// Opens (creating) the file and sets WAL mode, foreign keys and the busy timeout.
  SqliteConnection(const std::string& path, std::chrono::milliseconds busyTimeout,
                   std::shared_ptr<SqliteShared> shared);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  std::vector<SqlRow> Run(const char* sql, std::initializer_list<SqlParam> params) override;
  void Exec(const std::string& sql) override;
  void Begin(bool write) override;
  void Commit() override;
  void Rollback() noexcept override;
  bool Healthy() const override { return db_ != nullptr; }

 private:
  sqlite3_stmt* Prepare(const char* sql);
  [[noreturn]] void Fail(int code, const char* what) const;

  sqlite3* db_ = nullptr;
  std::chrono::milliseconds busyTimeout_;
  std::shared_ptr<SqliteShared> shared_;
  std::unique_lock<std::timed_mutex> writing_;  ///< held from Begin(write) to its end
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace brickfall::server
