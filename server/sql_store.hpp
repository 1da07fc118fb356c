#pragma once

#include <memory>
#include <mutex>

#include "server/connection_pool.hpp"
#include "server/save_store.hpp"

namespace brickfall::server {

/// The few statements in which the two databases differ.
struct SqlDialect {
  /// Reads an account's next version and locks the account until the end of the transaction
  /// ($1: account id).
  const char* lockAccount;
  /// Serialises schema migrations between server processes started together; null where the
  /// write transaction already does (SQLite).
  const char* lockMigrations;
  /// Reads a level's `hidden` and `account_id` and keeps it from being deleted or changed by
  /// anyone else until the end of the transaction ($1: code).
  const char* lockLevel;
};

/// The store's operations, written once over SqlConnection for both databases.
class SqlStore : public SaveStore {
 public:
  /// Opens one connection at once, to fail early when the database cannot be reached, and
  /// creates or migrates the schema with it.
  SqlStore(ConnectionPool::Factory open, int connections, SqlDialect dialect);

  void CreateAccount(const NewAccount& account) override;
  std::optional<StoredCredential> FindCode(const std::string& codeHash) override;
  std::optional<StoredCredential> FindToken(const std::string& tokenHash) override;
  void AddDevice(const std::string& accountId, const std::string& tokenHash) override;
  void RemoveDevice(const std::string& tokenHash) override;
  std::optional<StoredSlot> ReadSlot(const std::string& accountId,
                                     const std::string& name) override;
  UploadResult WriteSlot(const std::string& accountId, const std::string& name,
                         const SlotUpload& upload, int maxSlots) override;
  void DeleteSlot(const std::string& accountId, const std::string& name) override;
  ShareResult ShareLevel(const NewLevel& level, int maxLevels) override;
  std::optional<StoredLevel> ReadLevel(const std::string& code) override;
  std::vector<StoredLevel> ListLevels(LevelOrder order, const std::optional<LevelCursor>& after,
                                      int count) override;
  bool Likes(const std::string& code, const std::string& accountId) override;
  std::optional<std::int64_t> SetLike(const std::string& code, const std::string& accountId,
                                      bool like) override;
  bool ReportLevel(const std::string& code, const std::string& accountId,
                   int reportsToHide) override;
  LevelChange DeleteLevel(const std::string& code, const std::string& accountId) override;
  bool SetLevelVisibility(const std::string& code, LevelVisibility visibility) override;
  std::vector<StoredLevel> ReportedLevels() override;
  void CheckReady() override;

 private:
  void Migrate();
  std::optional<StoredCredential> FindOne(const char* sql, const std::string& hash);

  ConnectionPool::Factory open_;
  ConnectionPool pool_;
  SqlDialect dialect_;
  std::mutex probeMutex_;
  std::unique_ptr<SqlConnection> probe_;  ///< CheckReady()'s own
};

}  // namespace brickfall::server
