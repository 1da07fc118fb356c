#pragma once

#include <string>

#include "engine/core/engine.hpp"
#include "state/game_data.hpp"

namespace brickfall {

/// Reads and writes the local save file, the one lasting copy of the player's progress. Every
/// change that must last is a read-modify-write: LoadData, change the record, SaveData.
class GameDataManager {
 public:
  /// The save file's path: the device's data directory followed by "/brick.data".
  static std::string SavePath(engine::Engine& engine);

  /// The progress record in the save file. Always gives a record:
  /// - after a failed save: the record that could not be written, kept in memory;
  /// - no file: writes a new default record, logs the creation warning once it is written, and
  ///   gives it;
  /// - a file that is not a readable progress record: logs an error, keeps the file aside as
  ///   "brick.data.corrupt-<UTC time>", writes a new default record, gives it, and records
  ///   SaveNotice::kDamagedFileReplaced for the player; when the game already holds progress
  ///   (the file was damaged while it ran), that progress is written and given instead, with
  ///   SaveNotice::kDamagedFileRewritten;
  /// - a file that may not be opened (no permission, a symbolic link): logs an error, leaves the
  ///   file as it is, gives a new default record without saving it, and records
  ///   SaveNotice::kUnreadableFileKept.
  static GameData LoadData(engine::Engine& engine);

  /// Replaces the save file by `data`, atomically: a crash leaves the old or the new file whole.
  /// False when the file cannot be written: an error is logged, the old file is untouched,
  /// `data` is kept in `SceneValues::unsavedProgress` for the next load and save to use, and
  /// SaveNotice::kSaveFailed is recorded for the player.
  static bool SaveData(engine::Engine& engine, const GameData& data);

 private:
  static GameData StartOver(engine::Engine& engine, const std::string& path,
                            const std::string& reason);
};

}  // namespace brickfall
