#include "server/sqlite_checkpointer.hpp"

#include <sqlite3.h>

#include <cstdio>

namespace brickfall::server {

namespace {

// A log of more frames than this after a passive checkpoint (16 KiB pages: 16 MiB) is cut back
// by a truncating one.
constexpr int kLargeLogFrames = 1024;

}  // namespace

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, std::chrono::milliseconds interval)
    : interval_(interval) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    std::fprintf(stderr, "brickfall-cloud: no background checkpoints: %s\n", sqlite3_errmsg(db_));
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, static_cast<int>(interval.count()));
  // A connection that has read nothing yet has not opened the log, and its checkpoints do
  // nothing at all (and say SQLITE_OK): read the schema first. Then the log is cut back to this
  // size whenever it has been copied and starts over.
  char* error = nullptr;
  if (sqlite3_exec(db_, "PRAGMA journal_size_limit = 4194304; SELECT COUNT(*) FROM sqlite_schema",
                   nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "brickfall-cloud: checkpoints may not run: %s\n", error ? error : "");
  }
  sqlite3_free(error);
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

void SqliteCheckpointer::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_one();
}

void SqliteCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait_for(lock, interval_, [&] { return stopping_ || woken_; });
    if (stopping_) break;
    woken_ = false;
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
  if (code == SQLITE_OK && copied < logFrames && logFrames > kLargeLogFrames) {
    // Readers of older snapshots hold the rest: wait a moment for them (and hold writers back
    // meanwhile), then start the log over from its beginning.
    code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
  }
  if (code != SQLITE_OK && code != SQLITE_BUSY && code != SQLITE_LOCKED) {
    std::fprintf(stderr, "brickfall-cloud: checkpoint failed: %s\n", sqlite3_errmsg(db_));
  }
}

}  // namespace brickfall::server
