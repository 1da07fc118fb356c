#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/sql_connection.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace brickfall::server {

/// One connection to a SQLite file, with its prepared statements.
class SqliteConnection : public SqlConnection {
 public:
  /// Opens (creating) the file and sets WAL mode, full syncs, foreign keys and the busy timeout.
  /// `writers` is shared by the connections of one process: a write transaction holds it, so
  /// that this process's writers queue for each other at once instead of in SQLite's busy
  /// handler, which polls with growing sleeps; other processes still meet the busy timeout.
  SqliteConnection(const std::string& path, std::chrono::milliseconds busyTimeout,
                   std::shared_ptr<std::timed_mutex> writers);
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
  std::shared_ptr<std::timed_mutex> writers_;
  std::unique_lock<std::timed_mutex> writing_;  ///< held from Begin(write) to its end
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace brickfall::server
