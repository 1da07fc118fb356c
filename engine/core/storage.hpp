#pragma once

#include <string>

namespace engine {

/// Keeps the files that the game writes in the device's data directory. On the desktop a file
/// written there is kept as it is; a browser holds its files in memory and must copy them to its
/// lasting store (IndexedDB) after each write.
class Storage {
 public:
  virtual ~Storage() = default;

  /// Runs on the main thread right after the game wrote the file at `path` in the data
  /// directory completely (a save, the cloud account, the copy of the cloud game), or removed
  /// it. May start asynchronous work; must not touch the scene.
  virtual void FileWritten(const std::string& path) = 0;
};

}  // namespace engine
