#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace brickfall {

/// Whole-file reads and crash-safe whole-file replacement. A write goes to a temporary file in
/// the same folder, is flushed to the disk and then renamed over the old file, so that after a
/// crash at any moment the path holds either the old or the new content, whole.
class AtomicFile {
 public:
  enum class ReadStatus { kOk, kMissing, kTooLarge, kFailed };

  struct ReadResult {
    ReadStatus status = ReadStatus::kFailed;
    std::vector<std::uint8_t> bytes;  ///< the content, when kOk
    std::string error;                ///< what went wrong, otherwise
  };

  /// The system calls a write makes that tests may replace to make them fail; null means the
  /// real call.
  struct SystemCalls {
    int (*rename)(const char* from, const char* to) = nullptr;
    int (*fsync)(int fd) = nullptr;
  };

  /// Reads the whole file at `path`. A file larger than `maxBytes` is not read (kTooLarge).
  static ReadResult Read(const std::string& path, std::size_t maxBytes);

  /// Replaces the file at `path` by `bytes` through TemporaryPath(path). On failure the old
  /// file is left as it was, the temporary file is removed, `error` (when given) says why and
  /// the answer is false.
  static bool Write(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string* error);
  /// The same, making its system calls through `calls`.
  static bool Write(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string* error, const SystemCalls& calls);

  /// Where Write stages the new content.
  static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }
};

}  // namespace brickfall
