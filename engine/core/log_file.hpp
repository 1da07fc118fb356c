#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// A log file that stays bounded. Lines are appended as they come (one write each, so a crash
/// loses at most the line being written); once the file holds `maxBytes`, it is moved aside as
/// "<path>.1" (an older "<path>.1" becoming "<path>.2", and so on up to kKeptFiles, the oldest
/// dropped) and a new file is begun. At most (kKeptFiles + 1) × `maxBytes` are ever on the disk.
/// The file is private (0600) and never written through a symbolic link. A whole file is never
/// rewritten, so the atomic writer has no part here: renames move whole files aside.
class LogFile {
 public:
  /// Default size of one file, bytes.
  static constexpr std::uint64_t kMaxBytes = 1 << 20;
  /// Older files kept beside the current one.
  static constexpr int kKeptFiles = 2;

  explicit LogFile(std::uint64_t maxBytes = kMaxBytes) : maxBytes_(maxBytes) {}
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// How a file is begun: emptied, or with the previous run's file moved aside first (kept as
  /// "<path>.1", as a full file would be).
  enum class Start { kEmpty, kKeepPrevious };
  /// Opens `path`; false, with `error` set, when it cannot be written (a missing folder, no
  /// permission, a symbolic link, not a regular file).
  bool Open(const std::string& path, Start start, std::string* error = nullptr);
  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  /// Appends `line` and a line break, moving the file aside first when it is full.
  void Append(std::string_view line);

  /// The name of the `n`-th older file of `path` ("<path>.n").
  static std::string OlderFile(const std::string& path, int n);

 private:
  /// Moves the current file aside (and the older ones along) and begins a new one.
  void Rotate();
  /// Moves the files at `path` along: .1 to .2, ..., the file itself to .1.
  static void ShiftAside(const std::string& path);
  bool OpenFresh(std::string* error);
  void Close();

  std::uint64_t maxBytes_;
  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace engine
