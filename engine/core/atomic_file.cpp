#include "engine/core/atomic_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace engine {

namespace {

/// Tries at temporary names before a write gives up; a clash needs a leftover of the same name.
constexpr int kTemporaryAttempts = 100;

std::string Describe(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

/// Whether the file at `path`, if there is one, may be replaced: a regular file, no link, and
/// one this process can read (what cannot be read cannot be known to be worth less than the new
/// content).
bool MayReplace(const std::string& path, std::string* refusal) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    *refusal = Describe("cannot inspect", path);
    return false;
  }
  if (S_ISLNK(info.st_mode)) {
    *refusal = path + " is a symbolic link; it is not written through or replaced";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    *refusal = path + " is not a regular file; it is not replaced";
    return false;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    *refusal = Describe("cannot read the file to replace,", path);
    return false;
  }
  ::close(fd);
  return true;
}

/// Creates a new file `prefix` + six random characters, exclusively (never an existing file or
/// link), with `mode` (less the umask). Gives its descriptor and name, or -1 with errno set.
int CreateTemporary(const std::string& prefix, mode_t mode, std::string* name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    *name = prefix;
    for (int i = 0; i < 6; ++i) *name += kLetters[random() % (sizeof kLetters - 1)];
    int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

AtomicFile::ReadResult AtomicFile::Read(const std::string& path, std::size_t maxBytes) {
  ReadResult result;
  // O_NONBLOCK: opening a pipe or a device must not wait; it is refused below as not a file.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) {
      result.status = ReadStatus::kMissing;
    } else if (errno == EACCES || errno == EPERM) {
      result.status = ReadStatus::kDenied;
    } else if (errno == ELOOP) {
      result.status = ReadStatus::kDenied;
      result.error = path + " is a symbolic link, which is not followed";
      return result;
    }
    result.error = Describe("cannot open", path);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.error = Describe("cannot inspect", path);
    ::close(fd);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = path + " is not a regular file";
    ::close(fd);
    return result;
  }
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    result.status = ReadStatus::kTooLarge;
    result.error = path + " holds " + std::to_string(info.st_size) + " bytes, more than " +
                   std::to_string(maxBytes);
    ::close(fd);
    return result;
  }
  // Read to the end rather than trusting the size: the file may change under us. One byte more
  // than the limit is enough to tell that it grew too large.
  result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t size = 0;
  for (;;) {
    if (size == result.bytes.size()) {
      if (size > maxBytes) break;
      result.bytes.resize(std::min(size * 2, maxBytes + 1));
    }
    ssize_t got = ::read(fd, result.bytes.data() + size, result.bytes.size() - size);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = Describe("cannot read", path);
      result.bytes.clear();
      ::close(fd);
      return result;
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (size > maxBytes) {
    result.status = ReadStatus::kTooLarge;
    result.error = path + " grew beyond " + std::to_string(maxBytes) + " bytes while being read";
    result.bytes.clear();
    return result;
  }
  result.bytes.resize(size);
  result.status = ReadStatus::kOk;
  return result;
}

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes,
                       std::string* error, Access access) {
  return Write(path, bytes, error, SystemCalls{}, access);
}

bool AtomicFile::WriteText(const std::string& path, std::string_view text, std::string* error,
                           Access access) {
  return Write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error,
               access);
}

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes,
                       std::string* error, const SystemCalls& calls, Access access) {
  auto renameCall = calls.rename ? calls.rename : &std::rename;
  auto fsyncCall = calls.fsync ? calls.fsync : &::fsync;

  std::string refusal;
  if (!MayReplace(path, &refusal)) {
    SetError(error, refusal);
    return false;
  }
  std::string temporary;
  int fd =
      CreateTemporary(TemporaryPrefix(path), access == Access::kShared ? 0666 : 0600, &temporary);
  if (fd < 0) {
    SetError(error, Describe("cannot create", temporary));
    return false;
  }
  if (!WriteAll(fd, bytes)) {
    SetError(error, Describe("cannot write", temporary));
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  if (fsyncCall(fd) != 0) {
    SetError(error, Describe("cannot flush", temporary));
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    SetError(error, Describe("cannot close", temporary));
    ::unlink(temporary.c_str());
    return false;
  }
  // rename() replaces whatever entry `path` is by then, a link included, and never writes
  // through it.
  if (renameCall(temporary.c_str(), path.c_str()) != 0) {
    SetError(error, Describe("cannot rename " + temporary + " to", path));
    ::unlink(temporary.c_str());
    return false;
  }

  // The rename is only lasting once the folder's entry is on the disk too.
  const std::string folder = FolderOf(path);
  int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    SetError(error, Describe("saved, but cannot open the folder to flush it:", folder));
    return false;
  }
  // Some file systems cannot flush a folder and say so with EINVAL; nothing more can be done.
  bool flushed = fsyncCall(folderFd) == 0 || errno == EINVAL;
  if (!flushed) SetError(error, Describe("saved, but cannot flush the folder", folder));
  ::close(folderFd);
  return flushed;
}

int AtomicFile::RemoveLeftovers(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = TemporaryPrefix(path.substr(path.rfind('/') + 1));
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    bool ours = std::all_of(name.begin() + long(prefix.size()), name.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    struct stat info {};
    const std::string leftover = folder + "/" + name;
    if (!ours || ::lstat(leftover.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(leftover.c_str()) == 0) ++removed;
  }
  ::closedir(listing);
  return removed;
}

}  // namespace engine
