#pragma once

#include <string>
#include <vector>

#include "engine/core/device.hpp"
#include "state/level_data.hpp"
#include "state/player_settings.hpp"

namespace brickfall {

/// The player's progress record: effects volume, hearts, save date, play time and one level
/// record per catalogue level.
struct GameData {
  float sfxVolume = 1;
  int hearts = 1;
  std::string saveDate;  ///< "M/d/yyyy", local date
  int secondsPlayed = 0;
  std::vector<LevelData> levels;
  /// The first play of the first level has shown its how-to-play hint. Kept in the local save
  /// only (the cloud document has no place for it).
  bool firstHintShown = false;
  /// The settings screen's choices; local save only, like the hint.
  PlayerSettings settings;

  friend bool operator==(const GameData&, const GameData&) = default;

  /// A new record: volume 1, 1 heart, today's date, no play time and the full catalogue.
  static GameData CreateDefaultData(const engine::LocalDateTime& today);
};

/// A date as "M/d/yyyy": month and day without leading zeros, four-digit year.
std::string FormatSaveDate(const engine::LocalDateTime& date);

}  // namespace brickfall
