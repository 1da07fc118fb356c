#pragma once

#include <optional>
#include <string>

namespace engine {

/// The copy on this device of the last cloud slot read or written, kept in one file of the data
/// directory so that an open without network can still answer. It belongs to one account.
class CloudSlotCache {
 public:
  struct Slot {
    std::string account, name, version, document;
  };

  /// The file's name in the data directory.
  static constexpr const char* kFileName = "cloud-slot-cache.json";

  explicit CloudSlotCache(std::string path) : path_(std::move(path)) {}

  /// The copy of slot `name` of `account`; none when the file holds another or cannot be read.
  std::optional<Slot> Load(const std::string& account, const std::string& name) const;
  /// Keeps `slot` as the copy; false when the file cannot be written.
  bool Store(const Slot& slot) const;
  /// Forgets the copy.
  void Drop() const;
  /// The file the copy is kept in.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace engine
