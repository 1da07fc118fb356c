#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace brickfall::server {

/// Group commit for a SQLite file in WAL mode with synchronous = NORMAL: after a write
/// transaction has committed, its thread calls AfterCommit(), which returns once the WAL file has
/// been synced to disk since that commit. One sync serves every commit made before it started,
/// so concurrent writers share syncs instead of each paying for one under the write lock, and no
/// write is answered before it is on disk.
class WalGroupSync {
 public:
  /// `walPath`: the database's "-wal" file.
  explicit WalGroupSync(std::string walPath);

  /// Throws StoreUnavailable when the sync fails (the commit may then be lost on a power cut).
  void AfterCommit();

 private:
  std::string walPath_;
  std::mutex mutex_;
  std::condition_variable synced_;
  std::uint64_t committed_ = 0;  ///< commits counted so far
  std::uint64_t durable_ = 0;    ///< commits covered by a finished sync
  std::uint64_t failed_ = 0;     ///< commits covered by a failed sync
  bool syncing_ = false;
  std::string problem_;  ///< why the last failed sync failed
};

}  // namespace brickfall::server
