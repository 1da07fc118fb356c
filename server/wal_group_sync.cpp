#include "server/wal_group_sync.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/save_store.hpp"

namespace brickfall::server {

namespace {

/// Syncs the file's data to disk. Any descriptor of a file syncs all of its cached pages, so a
/// descriptor of our own serves for SQLite's writes. A missing file holds nothing to sync.
bool SyncFile(const std::string& path, std::string* problem) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    *problem = std::strerror(errno);
    return false;
  }
  bool ok = ::fdatasync(fd) == 0;
  if (!ok) *problem = std::strerror(errno);
  ::close(fd);
  return ok;
}

}  // namespace

WalGroupSync::WalGroupSync(std::string walPath) : walPath_(std::move(walPath)) {}

void WalGroupSync::AfterCommit() {
  std::unique_lock lock(mutex_);
  // Every sync that starts from now on covers this commit.
  const std::uint64_t ticket = ++committed_;
  while (durable_ < ticket && failed_ < ticket) {
    if (syncing_) {
      synced_.wait(lock);
      continue;
    }
    syncing_ = true;
    const std::uint64_t covers = committed_;
    lock.unlock();
    std::string problem;
    bool ok = SyncFile(walPath_, &problem);
    lock.lock();
    syncing_ = false;
    (ok ? durable_ : failed_) = covers;
    if (!ok) problem_ = problem;
    synced_.notify_all();
  }
  if (durable_ < ticket) {
    throw StoreUnavailable("cannot sync the SQLite log " + walPath_ + ": " + problem_);
  }
}

}  // namespace brickfall::server
