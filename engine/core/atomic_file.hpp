#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Bounded whole-file reads and crash-safe whole-file replacement. A write goes to a temporary
/// file of its own in the same folder, is flushed to the disk and then renamed over the old file,
/// so that after a crash at any moment the path holds either the old or the new content, whole.
/// Neither reads nor writes go through symbolic links.
class AtomicFile {
 public:
  enum class ReadStatus {
    kOk,
    kMissing,
    kTooLarge,
    /// The file is there but may not be opened: no permission, or it is a symbolic link.
    kDenied,
    /// Anything else: not a regular file (a folder, a device), or a failing disk.
    kFailed,
  };

  struct ReadResult {
    ReadStatus status = ReadStatus::kFailed;
    std::vector<std::uint8_t> bytes;  ///< the content, when kOk
    std::string error;                ///< what went wrong, otherwise
  };

  /// Who may read a written file: its owner only (the save and the cloud files), or anyone the
  /// process's umask lets (pictures, level files, dumps: files made for other programs).
  enum class Access { kPrivate, kShared };

  /// The system calls a write makes that tests may replace to make them fail; null means the
  /// real call.
  struct SystemCalls {
    int (*rename)(const char* from, const char* to) = nullptr;
    int (*fsync)(int fd) = nullptr;
  };

  /// Reads the regular file at `path`, at most `maxBytes` of it: a larger file is not read
  /// (kTooLarge). Folders, devices and pipes are refused without waiting on them.
  static ReadResult Read(const std::string& path, std::size_t maxBytes);

  /// Replaces the file at `path` by `bytes`. Refused when `path` is a symbolic link, not a
  /// regular file, or a file this process cannot read (it would be replaced unseen). On failure
  /// the old file is left as it was, the temporary file is removed, `error` (when given) says why
  /// and the answer is false.
  static bool Write(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string* error, Access access = Access::kPrivate);
  /// The same, making its system calls through `calls`.
  static bool Write(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string* error, const SystemCalls& calls, Access access = Access::kPrivate);
  /// Write of the bytes of `text`.
  static bool WriteText(const std::string& path, std::string_view text, std::string* error,
                        Access access = Access::kPrivate);

  /// Removes the temporary files that writes to `path` killed before their rename left behind:
  /// regular files named TemporaryPrefix(path) and six letters or digits. Links and anything
  /// else are left alone. Gives the number removed.
  static int RemoveLeftovers(const std::string& path);

  /// Write stages the new content in a new file whose name is this followed by six random
  /// letters and digits, created exclusively (mode 0600, or 0666 less the umask when shared).
  static std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }
};

}  // namespace engine
