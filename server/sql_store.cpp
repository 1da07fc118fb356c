/*
 * Carries out the store's operations on connections borrowed from a pool, with constant SQL shared
 * by both databases and the few differing statements taken from the dialect. Writes run inside a
 * transaction whose callback holds the steps that must succeed or fail together, while plain reads
 * run one statement without it. Uploads, shares, likes, reports and level deletions start with a
 * lock statement, which has to come before the lookups and counts they decide from. Rows arrive as
 * text in column order, so a query and the code that unpacks it must change together. The
 * readiness check alone goes round the pool.
 */
#include "server/sql_store.hpp"

#include <ctime>
#include <limits>
#include <stdexcept>

#include "server/conflict_rule.hpp"
#include "server/store_schema.hpp"

namespace brickfall::server {

namespace {

std::int64_t Now() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

// Throws on text that does not start with a number, which includes the "" that stands for NULL, so
// it suits only columns that always hold an integer.
std::int64_t Int(const std::string& text) {
  return std::stoll(text);
}

/// Runs `work` inside one transaction on `connection`: committed when it returns, rolled back
/// when it throws. Every write goes through here, so that on SQLite it queues for the write lock
/// in this process (see SqliteConnection) and on PostgreSQL a lost connection is found at BEGIN,
/// where trying again is safe.
template <class Work>
auto InTransaction(SqlConnection& connection, bool write, Work&& work) {
  // Outside the try block: when Begin() throws, there is no transaction of ours to roll back.
  connection.Begin(write);
  try {
    // A void result cannot be kept in a variable, so that case needs its own branch.
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      connection.Commit();
    } else {
      auto result = work();
      // The result is handed over only once the commit has succeeded; a commit that throws is
      // rolled back like a failure of the work. An early return inside `work` still commits.
      connection.Commit();
      return result;
    }
  } catch (...) {
    connection.Rollback();
    throw;
  }
}

// next_version starts at 1, so the first slot an account writes gets version 1.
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

// Shared levels. Every read of a level takes the same columns, in LevelFrom()'s order.
#define BRICKFALL_SELECT_LEVELS                                                                \
  "SELECT code, account_id, name, author, picture, likes, reports, reports - reports_cleared," \
  " created_at, hidden FROM levels"
constexpr const char* kSameLevel =
    "SELECT code FROM levels WHERE account_id = $1 AND picture_hash = $2";
constexpr const char* kCountLevels = "SELECT COUNT(*) FROM levels WHERE account_id = $1";
constexpr const char* kLevelExists = "SELECT 1 FROM levels WHERE code = $1";
constexpr const char* kInsertLevel =
    "INSERT INTO levels (code, account_id, name, author, picture, picture_hash, created_at)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7)";
constexpr const char* kReadLevel = BRICKFALL_SELECT_LEVELS " WHERE code = $1";
// The row comparison continues after the last level of the previous page. After (100, "b") come
// levels created before 100, and those created at 100 whose code sorts before "b". The ORDER BY
// must use the same columns in the same order, or pages would skip or repeat levels.
constexpr const char* kListNewest = BRICKFALL_SELECT_LEVELS
    " WHERE hidden = 0 AND (created_at, code) < ($1, $2)"
    " ORDER BY created_at DESC, code DESC LIMIT $3";
constexpr const char* kListMostLiked = BRICKFALL_SELECT_LEVELS
    " WHERE hidden = 0 AND (likes, created_at, code) < ($1, $2, $3)"
    " ORDER BY likes DESC, created_at DESC, code DESC LIMIT $4";
// Levels hidden by the operator come first, then those hidden by reports, then those still shown
// with reports that were not cleared.
constexpr const char* kListReported = BRICKFALL_SELECT_LEVELS
    " WHERE hidden <> 0 OR reports > reports_cleared"
    " ORDER BY hidden DESC, reports - reports_cleared DESC, created_at DESC LIMIT 1000";
#undef BRICKFALL_SELECT_LEVELS
constexpr const char* kFindLike = "SELECT 1 FROM level_likes WHERE code = $1 AND account_id = $2";
// A repeated like inserts nothing and so returns no row; callers tell a new like from an old one
// by that.
constexpr const char* kInsertLike =
    "INSERT INTO level_likes (code, account_id, created_at) VALUES ($1, $2, $3)"
    " ON CONFLICT DO NOTHING RETURNING code";
constexpr const char* kDeleteLike =
    "DELETE FROM level_likes WHERE code = $1 AND account_id = $2 RETURNING code";
constexpr const char* kAddLikes = "UPDATE levels SET likes = likes + $2 WHERE code = $1";
constexpr const char* kLikesOf = "SELECT likes FROM levels WHERE code = $1";
constexpr const char* kInsertReport =
    "INSERT INTO level_reports (code, account_id, created_at) VALUES ($1, $2, $3)"
    " ON CONFLICT DO NOTHING RETURNING code";
// The right-hand sides see the row as it was before the update, hence "reports + 1" in the test.
// With 6 reports, 4 of them cleared and a limit of 3, the next one gives 6 + 1 - 4 = 3 and hides
// the level. A level that is already hidden keeps its value.
constexpr const char* kCountReport =
    "UPDATE levels SET reports = reports + 1, hidden = CASE WHEN hidden = 0 AND"
    " reports + 1 - reports_cleared >= $2 THEN 1 ELSE hidden END WHERE code = $1";
constexpr const char* kDeleteLevel = "DELETE FROM levels WHERE code = $1";
// Showing a level again marks its reports so far as cleared, so that only later ones count towards
// hiding it. The total itself is kept.
constexpr const char* kSetVisibility =
    "UPDATE levels SET hidden = CAST($2 AS BIGINT), reports_cleared = CASE WHEN"
    " CAST($2 AS BIGINT) = 0 THEN reports ELSE reports_cleared END WHERE code = $1 RETURNING code";

/// The most a cursor's keys may be, so that the first page starts after every level.
constexpr std::int64_t kAfterEverything = std::numeric_limits<std::int64_t>::max();

// Moves the texts out of `row`, which must not be read afterwards. The indexes follow the column
// order of BRICKFALL_SELECT_LEVELS.
StoredLevel LevelFrom(SqlRow& row) {
  StoredLevel level;
  level.code = std::move(row[0]);
  level.accountId = std::move(row[1]);
  level.name = std::move(row[2]);
  level.author = std::move(row[3]);
  level.picture = std::move(row[4]);
  level.likes = Int(row[5]);
  level.reports = Int(row[6]);
  level.reportsSinceShown = Int(row[7]);
  level.createdAt = Int(row[8]);
  const std::int64_t hidden = Int(row[9]);
  // 0 is shown and 1 hidden by reports; any other value reads as hidden by the operator.
  level.visibility = hidden == 0   ? LevelVisibility::Shown
                     : hidden == 1 ? LevelVisibility::HiddenByReports
                                   : LevelVisibility::HiddenByOperator;
  return level;
}

std::vector<StoredLevel> LevelsFrom(std::vector<SqlRow> rows) {
  std::vector<StoredLevel> levels;
  levels.reserve(rows.size());
  for (SqlRow& row : rows) levels.push_back(LevelFrom(row));
  return levels;
}

// Takes the caller's connection, so that WriteSlot() can read inside its own transaction instead
// of borrowing a second connection that stands outside it.
std::optional<StoredSlot> ReadSlotWith(SqlConnection& connection, const std::string& accountId,
                                       const std::string& name) {
  auto rows = connection.Run(kReadSlot, {accountId, name});
  if (rows.empty()) return std::nullopt;
  return StoredSlot{std::move(rows[0][0]), Int(rows[0][1]), Int(rows[0][2])};
}

}  // namespace

// `open` is copied into open_ before it is moved into pool_, which holds because open_ is declared
// first in the class. Swapping the two members would leave CheckReady() with a moved-from factory.
SqlStore::SqlStore(ConnectionPool::Factory open, int connections, SqlDialect dialect)
    : open_(open), pool_(std::move(open), connections), dialect_(dialect) {
  Migrate();
}

void SqlStore::Migrate() {
  auto connection = pool_.Acquire();
  InTransaction(*connection, true, [&] {
    // The lock comes before the version is read, so that a second process starting up waits and
    // then sees the schema the first one left.
    if (dialect_.lockMigrations) connection->Exec(dialect_.lockMigrations);
    connection->Exec(SchemaVersionTableStatement());
    auto rows = connection->Run(kSchemaVersion, {});
    // A version table without a row means a new database, and migration starts from 0.
    int current = rows.empty() ? 0 : static_cast<int>(Int(rows[0][0]));
    MigrateSchema(current, [&](const std::string& sql) { connection->Exec(sql); });
  });
}

// One transaction for both rows, so that no account is left behind without the device that created
// it.
void SqlStore::CreateAccount(const NewAccount& account) {
  auto connection = pool_.Acquire();
  InTransaction(*connection, true, [&] {
    std::int64_t now = Now();
    connection->Run(kInsertAccount, {account.id, account.codeHash, now});
    connection->Run(kInsertDevice, {account.tokenHash, account.id, now});
  });
}

// Serves both credential lookups, so `sql` must take one hash and return the account id first and
// the stored hash second.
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

// A token hash that matches no row is not an error.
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
    // The version this upload will take if it is written. The counter belongs to the account, not
    // the slot: if one slot takes 5, the next write to another slot takes 6.
    const std::int64_t version = Int(locked[0][0]);

    // The stored document itself is read only when it is kept and goes back to the device.
    std::optional<StoredSlot> stored;
    if (auto head = connection->Run(kReadSlotHead, {accountId, name}); !head.empty()) {
      // The document is left empty, so the decision can rest only on the stored version and play
      // time.
      stored = StoredSlot{"", Int(head[0][0]), Int(head[0][1])};
    }
    UploadDecision decision = DecideUpload(stored, upload);
    if (decision == UploadDecision::KeepStored) {
      // Returns before anything is written, so a refused upload uses up no version.
      return {UploadOutcome::KeptStored, *ReadSlotWith(*connection, accountId, name)};
    }
    // Only a new slot counts against the limit. An account with 10 of 10 slots can still overwrite
    // any of them, but an eleventh name is refused.
    if (!stored && Int(connection->Run(kCountSlots, {accountId})[0][0]) >= maxSlots) {
      return {UploadOutcome::TooManySlots, {}};
    }
    connection->Run(kUpsertSlot,
                    {accountId, name, version, upload.secondsPlayed, upload.document, Now()});
    // In the same transaction as the slot, so that a version number is either used and passed over
    // or neither.
    connection->Run(kBumpVersion, {accountId, version + 1});
    return {OutcomeOf(decision), StoredSlot{upload.document, version, upload.secondsPlayed}};
  });
}

ShareResult SqlStore::ShareLevel(const NewLevel& level, int maxLevels) {
  auto connection = pool_.Acquire();
  return InTransaction(*connection, true, [&]() -> ShareResult {
    // The account's lock keeps two shares of one account from both finding room for one.
    if (connection->Run(dialect_.lockAccount, {level.accountId}).empty()) {
      throw std::runtime_error("an authenticated account has no record");
    }
    // Looked up before the limit, so that an account with no room left still gets the code of a
    // picture it has already shared.
    if (auto same = connection->Run(kSameLevel, {level.accountId, level.pictureHash});
        !same.empty()) {
      return {ShareOutcome::AlreadyShared, std::move(same[0][0])};
    }
    if (Int(connection->Run(kCountLevels, {level.accountId})[0][0]) >= maxLevels) {
      return {ShareOutcome::TooManyLevels, ""};
    }
    // A taken code is an outcome rather than an exception, and nothing has been inserted, so the
    // caller can try again with another code.
    if (!connection->Run(kLevelExists, {level.code}).empty()) return {ShareOutcome::CodeTaken, ""};
    connection->Run(kInsertLevel, {level.code, level.accountId, level.name, level.author,
                                   level.picture, level.pictureHash, Now()});
    return {ShareOutcome::Shared, level.code};
  });
}

// Returns hidden levels too; the caller has to look at `visibility`.
std::optional<StoredLevel> SqlStore::ReadLevel(const std::string& code) {
  auto connection = pool_.Acquire();
  auto rows = connection->Run(kReadLevel, {code});
  if (rows.empty()) return std::nullopt;
  return LevelFrom(rows[0]);
}

std::vector<StoredLevel> SqlStore::ListLevels(LevelOrder order,
                                              const std::optional<LevelCursor>& after, int count) {
  auto connection = pool_.Acquire();
  // SqlParam holds text or a 64-bit integer, so the int is widened first.
  const std::int64_t limit = count;
  // Without a cursor the time is the largest integer, so the first page starts from the newest
  // level.
  const std::int64_t createdAt = after ? after->createdAt : kAfterEverything;
  const std::string_view code = after ? std::string_view(after->code) : std::string_view();
  if (order == LevelOrder::Newest) {
    return LevelsFrom(connection->Run(kListNewest, {createdAt, code, limit}));
  }
  // With a cursor of 5 likes, the page goes on with levels of 5 likes that are older or have a
  // smaller code at the same time, then with those of fewer likes.
  const std::int64_t likes = after ? after->likes : kAfterEverything;
  return LevelsFrom(connection->Run(kListMostLiked, {likes, createdAt, code, limit}));
}

bool SqlStore::Likes(const std::string& code, const std::string& accountId) {
  auto connection = pool_.Acquire();
  return !connection->Run(kFindLike, {code, accountId}).empty();
}

std::optional<std::int64_t> SqlStore::SetLike(const std::string& code, const std::string& accountId,
                                              bool like) {
  auto connection = pool_.Acquire();
  return InTransaction(*connection, true, [&]() -> std::optional<std::int64_t> {
    auto level = connection->Run(dialect_.lockLevel, {code});
    // A missing level and a hidden one give the same answer, and neither can be liked or unliked.
    if (level.empty() || Int(level[0][0]) != 0) return std::nullopt;
    // The count changes only with a like that was not there before, or one that was.
    const bool changed = like ? !connection->Run(kInsertLike, {code, accountId, Now()}).empty()
                              : !connection->Run(kDeleteLike, {code, accountId}).empty();
    // Adding 1 or -1 only on a real change keeps the count in step with the like rows: liking
    // twice adds 1, and unliking without a like takes nothing away.
    if (changed) connection->Run(kAddLikes, {code, std::int64_t(like ? 1 : -1)});
    // Read after the update in the same transaction, so the count returned includes this change.
    return Int(connection->Run(kLikesOf, {code})[0][0]);
  });
}

bool SqlStore::ReportLevel(const std::string& code, const std::string& accountId,
                           int reportsToHide) {
  auto connection = pool_.Acquire();
  return InTransaction(*connection, true, [&] {
    auto level = connection->Run(dialect_.lockLevel, {code});
    if (level.empty() || Int(level[0][0]) != 0) return false;
    // Only an account's first report of a level is counted, though a repeat also returns true. The
    // report row stays when the level is shown again, so that account cannot count towards hiding
    // it twice.
    if (!connection->Run(kInsertReport, {code, accountId, Now()}).empty()) {
      connection->Run(kCountReport, {code, std::int64_t(reportsToHide)});
    }
    return true;
  });
}

LevelChange SqlStore::DeleteLevel(const std::string& code, const std::string& accountId) {
  auto connection = pool_.Acquire();
  return InTransaction(*connection, true, [&] {
    auto level = connection->Run(dialect_.lockLevel, {code});
    if (level.empty()) return LevelChange::NotFound;
    // Checked before the hidden state, so that owners can delete their own levels even while these
    // are hidden.
    if (level[0][1] != accountId) {
      // Another's hidden level is as good as none.
      return Int(level[0][0]) == 0 ? LevelChange::NotYours : LevelChange::NotFound;
    }
    connection->Run(kDeleteLevel, {code});
    return LevelChange::Done;
  });
}

bool SqlStore::SetLevelVisibility(const std::string& code, LevelVisibility visibility) {
  auto connection = pool_.Acquire();
  return InTransaction(*connection, true, [&] {
    // The enum's number is stored as it is, so its values must match what LevelFrom() reads back.
    // No returned row means that no level has this code.
    return !connection->Run(kSetVisibility, {code, std::int64_t(visibility)}).empty();
  });
}

std::vector<StoredLevel> SqlStore::ReportedLevels() {
  auto connection = pool_.Acquire();
  return LevelsFrom(connection->Run(kListReported, {}));
}

// Uses a connection of its own, opened on the first call, so that the answer does not depend on a
// free one in the pool. The mutex keeps callers from sharing it at once. Success is a normal
// return; failures leave as exceptions.
void SqlStore::CheckReady() {
  std::lock_guard lock(probeMutex_);
  // A broken connection is replaced in the same call, so the check recovers once the database is
  // back.
  if (probe_ && !probe_->Healthy()) probe_.reset();
  if (!probe_) probe_ = open_();
  probe_->Run(kSchemaVersion, {});
}

// The account's version counter is left alone, so a slot written again under this name gets a
// higher version and an old ETag does not match it.
void SqlStore::DeleteSlot(const std::string& accountId, const std::string& name) {
  auto connection = pool_.Acquire();
  InTransaction(*connection, true, [&] { connection->Run(kDeleteSlot, {accountId, name}); });
}

}  // namespace brickfall::server
