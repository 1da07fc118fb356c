#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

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

/// Accounts, device tokens and slots, behind one small interface with a SQLite and a PostgreSQL
/// implementation on the same schema. Every call is one transaction and may come from any
/// thread; each throws StoreUnavailable when the store cannot serve it.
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

  /// Returns when the store answers a read now, for the readiness probe; throws
  /// StoreUnavailable when it cannot. It uses a connection of its own, so that it never waits
  /// for the requests' connections; one caller at a time.
  virtual void CheckReady() = 0;
  /// The size of a SQLite store's log file, in bytes; none for other stores.
  virtual std::optional<std::int64_t> LogFileBytes() const { return std::nullopt; }
};

}  // namespace brickfall::server
