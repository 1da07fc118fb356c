#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brickfall::server {

/// The store cannot be reached or cannot take the request now (the database is down, locked
/// past the busy timeout, out of space). The request is answered 503 and may be tried again.
class StoreUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The store holds data this server cannot use (a schema from a newer server, say). Start-up
/// stops on it.
class StoreIncompatible : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A new account with its first device. Secrets arrive only as SHA-256 hex digests.
struct NewAccount {
  std::string id;         ///< public account id
  std::string codeHash;   ///< SHA-256 of the canonical transfer code
  std::string tokenHash;  ///< SHA-256 of the first device's token
};

/// What a lookup by secret hash found: the account, and the digest as stored, for the caller to
/// compare in constant time.
struct StoredCredential {
  std::string accountId;
  std::string hash;
};

/// One slot's content. `version` is unique within the account, across every slot and every
/// write, so a version seen before a delete never matches a later document.
struct StoredSlot {
  std::string document;
  std::int64_t version = 0;
  std::int64_t secondsPlayed = 0;
};

/// An upload to a slot. `ifMatch` is the version the device last saw, if it sent one.
struct SlotUpload {
  std::string document;
  std::int64_t secondsPlayed = 0;
  std::optional<std::int64_t> ifMatch;
  bool ifMatchAny = false;  ///< "If-Match: *": any stored version matches
  /// "If-None-Match: *": the device saw the slot empty. Written when it still is; a document
  /// stored meanwhile is a conflict.
  bool ifNoneMatchAny = false;
};

/// How an upload ended.
enum class UploadOutcome {
  Written,      ///< no conflict: the upload is the slot's new content
  KeptUpload,   ///< conflict, the upload played longer and replaced the stored document
  KeptStored,   ///< conflict, the stored document played as long or longer and stays
  TooManySlots  ///< the account already holds the most slots and this is a new one
};

struct UploadResult {
  UploadOutcome outcome = UploadOutcome::Written;
  StoredSlot kept;  ///< the slot's content afterwards (empty for TooManySlots)
};

/// A level a player shares, as the store keeps it. `code` is the canonical share code (no dash).
struct NewLevel {
  std::string code;
  std::string accountId;  ///< who shared it; never shown
  std::string name;
  std::string author;  ///< the name the player chose to be shown
  std::string picture;
  std::string pictureHash;  ///< SHA-256 hex of the picture, to find the same picture again
};

/// Why a shared level is not shown.
enum class LevelVisibility {
  Shown = 0,
  HiddenByReports = 1,   ///< enough accounts reported it; until an operator looks
  HiddenByOperator = 2,  ///< brickfall-cloud hide-level
};

/// A shared level as stored.
struct StoredLevel {
  std::string code;  ///< canonical
  std::string accountId;
  std::string name;
  std::string author;
  std::string picture;
  std::int64_t likes = 0;
  std::int64_t reports = 0;            ///< accounts that reported it, ever
  std::int64_t reportsSinceShown = 0;  ///< of those, since an operator last showed it
  std::int64_t createdAt = 0;          ///< Unix seconds
  LevelVisibility visibility = LevelVisibility::Shown;
};

/// How a share ended.
enum class ShareOutcome {
  Shared,         ///< stored under the new code
  AlreadyShared,  ///< the account already shares this picture: its code
  TooManyLevels,  ///< the account already shares the most levels
  CodeTaken,      ///< another level has the code; try another
};

struct ShareResult {
  ShareOutcome outcome = ShareOutcome::Shared;
  std::string code;  ///< the level's canonical code, for Shared and AlreadyShared
};

/// The orders of the list of shown levels, and where a page starts: after the level with these
/// keys (none: at the start). Newest first: by `createdAt`, then `code`, both descending; most
/// liked first: by `likes`, then as newest.
enum class LevelOrder { Newest, MostLiked };
struct LevelCursor {
  std::int64_t likes = 0;  ///< MostLiked only
  std::int64_t createdAt = 0;
  std::string code;
};

/// What a change to a level by an account found.
enum class LevelChange {
  Done,
  NotFound,  ///< no level has the code, or it is not shown (and not the account's own)
  NotYours,  ///< the level is another account's
};

/// Accounts, device tokens, slots and shared levels, behind one small interface with a SQLite and
/// a PostgreSQL implementation on the same schema. Every call is one transaction and may come from
/// any thread; each throws StoreUnavailable when the store cannot serve it.
class SaveStore {
 public:
  virtual ~SaveStore() = default;

  virtual void CreateAccount(const NewAccount& account) = 0;

  /// The account whose transfer code has this digest.
  virtual std::optional<StoredCredential> FindCode(const std::string& codeHash) = 0;
  /// The account whose device token has this digest.
  virtual std::optional<StoredCredential> FindToken(const std::string& tokenHash) = 0;

  /// Signs one more device in to `accountId`.
  virtual void AddDevice(const std::string& accountId, const std::string& tokenHash) = 0;
  /// Signs one device out; the account's other devices stay signed in.
  virtual void RemoveDevice(const std::string& tokenHash) = 0;

  virtual std::optional<StoredSlot> ReadSlot(const std::string& accountId,
                                             const std::string& name) = 0;
  /// Writes `upload` under the conflict rule (see conflict_rule.hpp), holding the account's
  /// lock so that two devices' uploads are decided one after the other. At most `maxSlots`
  /// slots per account.
  virtual UploadResult WriteSlot(const std::string& accountId, const std::string& name,
                                 const SlotUpload& upload, int maxSlots) = 0;
  /// Deletes a slot; deleting one that does not exist is no error.
  virtual void DeleteSlot(const std::string& accountId, const std::string& name) = 0;

  /// Stores a shared level, holding the account's lock so that its count stays within
  /// `maxLevels`. A picture the account already shares (same digest) is not stored twice.
  virtual ShareResult ShareLevel(const NewLevel& level, int maxLevels) = 0;
  /// The level with this canonical code, shown or not.
  virtual std::optional<StoredLevel> ReadLevel(const std::string& code) = 0;
  /// Up to `count` shown levels in `order`, after `after` when given.
  virtual std::vector<StoredLevel> ListLevels(LevelOrder order,
                                              const std::optional<LevelCursor>& after,
                                              int count) = 0;
  /// Whether `accountId` likes the level.
  virtual bool Likes(const std::string& code, const std::string& accountId) = 0;
  /// Makes `accountId` like the level or not (once an account); the level's likes afterwards,
  /// or none when no shown level has the code.
  virtual std::optional<std::int64_t> SetLike(const std::string& code, const std::string& accountId,
                                              bool like) = 0;
  /// Counts `accountId`'s report of a shown level (once an account); the level is hidden when
  /// `reportsToHide` accounts have reported it since an operator last showed it. False when no
  /// shown level has the code.
  virtual bool ReportLevel(const std::string& code, const std::string& accountId,
                           int reportsToHide) = 0;
  /// Deletes the account's own level (shown or hidden), with its likes and reports.
  virtual LevelChange DeleteLevel(const std::string& code, const std::string& accountId) = 0;
  /// The operator's word: hides a level, or shows it again, after which only reports made
  /// since count. False when no level has the code.
  virtual bool SetLevelVisibility(const std::string& code, LevelVisibility visibility) = 0;
  /// Every level that is not shown, and every shown one with reports, most reported first.
  virtual std::vector<StoredLevel> ReportedLevels() = 0;

  /// Returns when the store answers a read now, for the readiness probe; throws
  /// StoreUnavailable when it cannot. It uses a connection of its own, so that it never waits
  /// for the requests' connections; one caller at a time.
  virtual void CheckReady() = 0;
  /// The size of a SQLite store's log file, in bytes; none for other stores.
  virtual std::optional<std::int64_t> LogFileBytes() const { return std::nullopt; }
};

}  // namespace brickfall::server
