#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace brickfall::server {

/// Copies the WAL of a SQLite file back into the database from a thread of its own, every
/// `interval` and whenever Wake() says the log has grown, so that no request's commit pays for
/// a checkpoint while it holds the write lock (the connections turn SQLite's automatic
/// checkpoints off). Passive checkpoints never block readers or writers; when readers keep one
/// from finishing and the log has grown large all the same, a truncating checkpoint waits a
/// moment for them. The log's file is cut back to a few megabytes once it has been copied, so
/// that it stays small however long the server runs.
class SqliteCheckpointer {
 public:
  SqliteCheckpointer(const std::string& path, std::chrono::milliseconds interval);
  /// Stops the thread after a last checkpoint.
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  /// Asks for a checkpoint now; safe from any thread.
  void Wake();

 private:
  void Run();
  void Checkpoint();

  sqlite3* db_ = nullptr;
  std::chrono::milliseconds interval_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace brickfall::server
