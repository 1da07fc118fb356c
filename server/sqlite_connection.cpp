#include "server/sqlite_connection.hpp"

#include <sqlite3.h>

#include <stdexcept>

#include "server/save_store.hpp"

namespace brickfall::server {

namespace {

/// Whether a SQLite result code means the database cannot serve now, rather than a fault of
/// ours: locked past the busy timeout, a failing or full disk, a file gone or damaged.
bool Unavailable(int code) {
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PROTOCOL:
    case SQLITE_NOMEM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return true;
    default:
      return false;
  }
}

/// After each commit: tells the store's checkpointer how large the log is.
int OnLogWritten(void* shared, sqlite3*, const char*, int frames) {
  auto& logWritten = static_cast<SqliteShared*>(shared)->logWritten;
  if (logWritten) logWritten(frames);
  return SQLITE_OK;
}

/// Our statements are written with "$1"; SQLite numbers "?1" the same way.
std::string SqliteParameters(const char* sql) {
  std::string text(sql);
  for (char& c : text) {
    if (c == '$') c = '?';
  }
  return text;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, std::chrono::milliseconds busyTimeout,
                                   std::shared_ptr<SqliteShared> shared)
    : busyTimeout_(busyTimeout),
      shared_(std::move(shared)),
      writing_(shared_->writers, std::defer_lock) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreUnavailable("cannot open the SQLite store " + path + ": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
  try {
    // WAL lets readers go on while one writer commits. NORMAL leaves the log's sync to the
    // group commit (Commit()), which makes every answered write durable, power cuts included.
    Exec("PRAGMA page_size = 16384");  // new files only: a 40 KB document in 3 pages, not 10
    Exec("PRAGMA journal_mode = WAL");
    Exec("PRAGMA synchronous = NORMAL");
    Exec("PRAGMA foreign_keys = ON");
    Exec("PRAGMA wal_autocheckpoint = 0");        // SqliteCheckpointer does it, apart from requests
    Exec("PRAGMA journal_size_limit = 4194304");  // a log that starts over is cut back to 4 MiB
    // In place of the automatic checkpoints (which this hook would end too).
    sqlite3_wal_hook(db_, &OnLogWritten, shared_.get());
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteConnection::Fail(int code, const char* what) const {
  std::string message = std::string(what) + ": " + sqlite3_errmsg(db_);
  if (Unavailable(code)) throw StoreUnavailable(message);
  throw std::runtime_error(message);
}

sqlite3_stmt* SqliteConnection::Prepare(const char* sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  std::string text = SqliteParameters(sql);
  int code = sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()),
                                SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (code != SQLITE_OK) Fail(code, "preparing a statement");
  statements_.emplace(sql, statement);
  return statement;
}

std::vector<SqlRow> SqliteConnection::Run(const char* sql, std::initializer_list<SqlParam> params) {
  sqlite3_stmt* statement = Prepare(sql);
  // Leave the statement reset and unbound whatever happens, so that it holds no lock.
  struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
  } reset{statement};

  int index = 1;
  for (const SqlParam& param : params) {
    int code;
    if (const auto* text = std::get_if<std::string_view>(&param)) {
      code = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC,
                                 SQLITE_UTF8);
    } else {
      code = sqlite3_bind_int64(statement, index, std::get<std::int64_t>(param));
    }
    if (code != SQLITE_OK) Fail(code, "binding a parameter");
    ++index;
  }

  std::vector<SqlRow> rows;
  for (;;) {
    int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) break;
    if (code != SQLITE_ROW) Fail(code, "running a statement");
    SqlRow row;
    int columns = sqlite3_column_count(statement);
    for (int column = 0; column < columns; ++column) {
      const unsigned char* text = sqlite3_column_text(statement, column);
      int length = sqlite3_column_bytes(statement, column);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "", text ? length : 0);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void SqliteConnection::Exec(const std::string& sql) {
  char* error = nullptr;
  int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  if (code != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(code);
    sqlite3_free(error);
    if (Unavailable(code)) throw StoreUnavailable(message);
    throw std::runtime_error(message);
  }
}

void SqliteConnection::Begin(bool write) {
  if (!write) return Exec("BEGIN");
  if (!writing_.try_lock_for(busyTimeout_)) {
    throw StoreUnavailable("another write held the store past the busy timeout");
  }
  // IMMEDIATE takes the write lock now: a writer that read first could not upgrade later
  // without a deadlock that the busy timeout cannot resolve.
  try {
    Exec("BEGIN IMMEDIATE");
  } catch (...) {
    writing_.unlock();
    throw;
  }
}

void SqliteConnection::Commit() {
  Exec("COMMIT");
  if (!writing_.owns_lock()) return;
  writing_.unlock();
  shared_->sync.AfterCommit();  // the next writer may go on meanwhile
}

void SqliteConnection::Rollback() noexcept {
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (writing_.owns_lock()) writing_.unlock();
}

}  // namespace brickfall::server
