#include "server/sql_store.hpp"

#include <ctime>
#include <stdexcept>

#include "server/conflict_rule.hpp"
#include "server/store_schema.hpp"

namespace brickfall::server {

namespace {

std::int64_t Now() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t Int(const std::string& text) {
  return std::stoll(text);
}

/// Runs `work` inside one transaction on `connection`: committed when it returns, rolled back
/// when it throws. Every write goes through here, so that on SQLite it queues for the write lock
/// in this process (see SqliteConnection) and on PostgreSQL a lost connection is found at BEGIN,
/// where trying again is safe.
template <class Work>
auto InTransaction(SqlConnection& connection, bool write, Work&& work) {
  connection.Begin(write);
  try {
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      connection.Commit();
    } else {
      auto result = work();
      connection.Commit();
      return result;
    }
  } catch (...) {
    connection.Rollback();
    throw;
  }
}

constexpr const char* kInsertAccount =
    "INSERT INTO accounts (id, code_hash, next_version, created_at) VALUES ($1, $2, 1, $3)";
constexpr const char* kInsertDevice =
    "INSERT INTO devices (token_hash, account_id, created_at) VALUES ($1, $2, $3)";
constexpr const char* kFindCode = "SELECT id, code_hash FROM accounts WHERE code_hash = $1";
constexpr const char* kFindToken =
    "SELECT account_id, token_hash FROM devices WHERE token_hash = $1";
constexpr const char* kDeleteDevice = "DELETE FROM devices WHERE token_hash = $1";
constexpr const char* kReadSlot =
    "SELECT document, version, seconds_played FROM slots WHERE account_id = $1 AND name = $2";
constexpr const char* kReadSlotHead =
    "SELECT version, seconds_played FROM slots WHERE account_id = $1 AND name = $2";
constexpr const char* kCountSlots = "SELECT COUNT(*) FROM slots WHERE account_id = $1";
constexpr const char* kUpsertSlot =
    "INSERT INTO slots (account_id, name, version, seconds_played, document, updated_at)"
    " VALUES ($1, $2, $3, $4, $5, $6)"
    " ON CONFLICT (account_id, name) DO UPDATE SET version = excluded.version,"
    " seconds_played = excluded.seconds_played, document = excluded.document,"
    " updated_at = excluded.updated_at";
constexpr const char* kBumpVersion = "UPDATE accounts SET next_version = $2 WHERE id = $1";
constexpr const char* kDeleteSlot = "DELETE FROM slots WHERE account_id = $1 AND name = $2";
constexpr const char* kSchemaVersion = "SELECT version FROM schema_version";

std::optional<StoredSlot> ReadSlotWith(SqlConnection& connection, const std::string& accountId,
                                       const std::string& name) {
  auto rows = connection.Run(kReadSlot, {accountId, name});
  if (rows.empty()) return std::nullopt;
  return StoredSlot{std::move(rows[0][0]), Int(rows[0][1]), Int(rows[0][2])};
}

}  // namespace

SqlStore::SqlStore(ConnectionPool::Factory open, int connections, SqlDialect dialect)
    : open_(open), pool_(std::move(open), connections), dialect_(dialect) {
  Migrate();
}

void SqlStore::Migrate() {
  auto connection = pool_.Acquire();
  InTransaction(*connection, true, [&] {
    if (dialect_.lockMigrations) connection->Exec(dialect_.lockMigrations);
    connection->Exec(SchemaVersionTableStatement());
    auto rows = connection->Run(kSchemaVersion, {});
    int current = rows.empty() ? 0 : static_cast<int>(Int(rows[0][0]));
    MigrateSchema(current, [&](const std::string& sql) { connection->Exec(sql); });
  });
}

void SqlStore::CreateAccount(const NewAccount& account) {
  auto connection = pool_.Acquire();
  InTransaction(*connection, true, [&] {
    std::int64_t now = Now();
    connection->Run(kInsertAccount, {account.id, account.codeHash, now});
    connection->Run(kInsertDevice, {account.tokenHash, account.id, now});
  });
}

std::optional<StoredCredential> SqlStore::FindOne(const char* sql, const std::string& hash) {
  auto connection = pool_.Acquire();
  auto rows = connection->Run(sql, {hash});
  if (rows.empty()) return std::nullopt;
  return StoredCredential{std::move(rows[0][0]), std::move(rows[0][1])};
}

std::optional<StoredCredential> SqlStore::FindCode(const std::string& codeHash) {
  return FindOne(kFindCode, codeHash);
}

std::optional<StoredCredential> SqlStore::FindToken(const std::string& tokenHash) {
  return FindOne(kFindToken, tokenHash);
}

void SqlStore::AddDevice(const std::string& accountId, const std::string& tokenHash) {
  auto connection = pool_.Acquire();
  InTransaction(*connection, true, [&] {
    connection->Run(kInsertDevice, {tokenHash, accountId, Now()});
  });
}

void SqlStore::RemoveDevice(const std::string& tokenHash) {
  auto connection = pool_.Acquire();
  InTransaction(*connection, true, [&] { connection->Run(kDeleteDevice, {tokenHash}); });
}

std::optional<StoredSlot> SqlStore::ReadSlot(const std::string& accountId,
                                             const std::string& name) {
  auto connection = pool_.Acquire();
  return ReadSlotWith(*connection, accountId, name);
}

UploadResult SqlStore::WriteSlot(const std::string& accountId, const std::string& name,
                                 const SlotUpload& upload, int maxSlots) {
  auto connection = pool_.Acquire();
  return InTransaction(*connection, true, [&]() -> UploadResult {
    // The account's lock orders this upload after any other of the same account.
    auto locked = connection->Run(dialect_.lockAccount, {accountId});
    if (locked.empty()) throw std::runtime_error("an authenticated account has no record");
    const std::int64_t version = Int(locked[0][0]);

    // The stored document itself is read only when it is kept and goes back to the device.
    std::optional<StoredSlot> stored;
    if (auto head = connection->Run(kReadSlotHead, {accountId, name}); !head.empty()) {
      stored = StoredSlot{"", Int(head[0][0]), Int(head[0][1])};
    }
    UploadDecision decision = DecideUpload(stored, upload);
    if (decision == UploadDecision::KeepStored) {
      return {UploadOutcome::KeptStored, *ReadSlotWith(*connection, accountId, name)};
    }
    if (!stored && Int(connection->Run(kCountSlots, {accountId})[0][0]) >= maxSlots) {
      return {UploadOutcome::TooManySlots, {}};
    }
    connection->Run(kUpsertSlot,
                    {accountId, name, version, upload.secondsPlayed, upload.document, Now()});
    connection->Run(kBumpVersion, {accountId, version + 1});
    return {OutcomeOf(decision), StoredSlot{upload.document, version, upload.secondsPlayed}};
  });
}

void SqlStore::CheckReady() {
  std::lock_guard lock(probeMutex_);
  if (probe_ && !probe_->Healthy()) probe_.reset();
  if (!probe_) probe_ = open_();
  probe_->Run(kSchemaVersion, {});
}

void SqlStore::DeleteSlot(const std::string& accountId, const std::string& name) {
  auto connection = pool_.Acquire();
  InTransaction(*connection, true, [&] { connection->Run(kDeleteSlot, {accountId, name}); });
}

}  // namespace brickfall::server
