#pragma once

#include <string>

#include "engine/core/storage.hpp"

namespace engine::web {

/// The browser's storage: the page reads the data folder from IndexedDB before main starts
/// (brickfall_web.js), and every file written there starts a copy of the folder back to
/// IndexedDB. One copy runs at a time; the writes made meanwhile are folded into one more copy
/// after it. A copy that fails is shown on the page. When the page is hidden or left, the files
/// not copied yet are also kept in localStorage at once (a copy started then may not finish);
/// the next start takes them. Browser build only.
class IndexedDbStorage final : public Storage {
 public:
  /// The folder the page keeps in IndexedDB: the game's data directory in a browser.
  static std::string DataFolder();

  void FileWritten(const std::string& path) override;
};

}  // namespace engine::web
