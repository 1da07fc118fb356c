#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace brickfall::server {

/// Copies the WAL of a SQLite file back into the database from a thread of its own, every
/// `interval`, so that no request's commit pays for a checkpoint while it holds the write lock
/// (the connections turn SQLite's automatic checkpoints off). Passive checkpoints never block
/// readers or writers.
class SqliteCheckpointer {
 public:
  SqliteCheckpointer(const std::string& path, std::chrono::milliseconds interval);
  /// Stops the thread after a last checkpoint.
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

 private:
  void Run();
  void Checkpoint();

  sqlite3* db_ = nullptr;
  std::chrono::milliseconds interval_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace brickfall::server
