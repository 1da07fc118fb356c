/*
 * Runs passive WAL checkpoints on a thread with its own connection, once per interval and once
 * more at shutdown; if that connection cannot be opened, it only logs this and starts no thread.
 */
#include "server/sqlite_checkpointer.hpp"

#include <sqlite3.h>

#include <cstdio>

namespace brickfall::server {

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, std::chrono::milliseconds interval)
    : interval_(interval) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    std::fprintf(stderr, "brickfall-cloud: no background checkpoints: %s\n", sqlite3_errmsg(db_));
    // A failed open can still leave a handle to release.
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, static_cast<int>(interval.count()));
  thread_ = std::thread([this] { Run(); });
}

SqliteCheckpointer::~SqliteCheckpointer() {
  if (thread_.joinable()) {
    {
      // Setting the flag under the mutex keeps the wake-up from falling between Run's check and
      // its wait.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  sqlite3_close(db_);
}

void SqliteCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, interval_, [&] { return stopping_; })) {
    lock.unlock();
    Checkpoint();
    lock.lock();
  }
  lock.unlock();
  Checkpoint();
}

void SqliteCheckpointer::Checkpoint() {
  int logFrames = 0, copied = 0;
  int code =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
  // Busy or locked is no failure here: the next pass copies what remains.
  if (code != SQLITE_OK && code != SQLITE_BUSY && code != SQLITE_LOCKED) {
    std::fprintf(stderr, "brickfall-cloud: checkpoint failed: %s\n", sqlite3_errmsg(db_));
  }
}

}  // namespace brickfall::server
