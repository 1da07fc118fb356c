/*
 * Appends lines to a file through a raw descriptor and starts a new file when the next line would
 * not fit. Open and Rotate both end in OpenFresh, which sets the descriptor and resets the size
 * count. If that fails, fd_ stays -1 and Append drops lines silently.
 */
#include "engine/core/log_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

LogFile::~LogFile() {
  Close();
}

void LogFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string LogFile::OlderFile(const std::string& path, int n) {
  return path + "." + std::to_string(n);
}

void LogFile::ShiftAside(const std::string& path) {
  // A rename moves a link itself, never what it points to.
  std::remove(OlderFile(path, kKeptFiles).c_str());
  // Goes from the highest number down, so no rename overwrites a file still to be moved. Missing
  // files just make their rename fail, which is ignored.
  for (int n = kKeptFiles - 1; n >= 1; --n) {
    std::rename(OlderFile(path, n).c_str(), OlderFile(path, n + 1).c_str());
  }
  std::rename(path.c_str(), OlderFile(path, 1).c_str());
}

bool LogFile::OpenFresh(std::string* error) {
  // O_NOFOLLOW refuses a link even if it appeared after the check in Open.
  int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    if (error) *error = "not a regular file";
    return false;
  }
  fd_ = fd;
  size_ = 0;
  return true;
}

bool LogFile::Open(const std::string& path, Start start, std::string* error) {
  Close();
  path_ = path;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) {
      if (error) *error = "it is a symbolic link";
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      if (error) *error = "not a regular file";
      return false;
    }
    if (start == Start::kKeepPrevious && info.st_size > 0) ShiftAside(path);
  }
  return OpenFresh(error);
}

void LogFile::Rotate() {
  Close();
  ShiftAside(path_);
  OpenFresh(nullptr);
}

void LogFile::Append(std::string_view line) {
  if (fd_ < 0) return;
  // The 1 is the line break: with a limit of 10 and 6 bytes written, 3 more fit but 4 rotate. An
  // empty file is not rotated.
  if (size_ > 0 && size_ + line.size() + 1 > maxBytes_) {
    Rotate();
    if (fd_ < 0) return;
  }
  std::string text(line);
  // A line longer than a whole file is cut to fit one.
  if (text.size() + 1 > maxBytes_) text.resize(maxBytes_ > 1 ? std::size_t(maxBytes_ - 1) : 0);
  text.push_back('\n');
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // A write may take only part of the text, so the loop continues with the rest; errors other
    // than an interruption give up on the line.
    ssize_t written = ::write(fd_, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    at += written;
    left -= std::size_t(written);
    size_ += std::uint64_t(written);
  }
}

}  // namespace engine
