/*
 * Builds the record a new player starts with, dated by the caller's clock.
 */
#include "state/game_data.hpp"

#include <cstdio>

namespace brickfall {

GameData GameData::CreateDefaultData(const engine::LocalDateTime& today) {
  GameData data;
  data.saveDate = FormatSaveDate(today);
  data.levels = LevelData::CreateDefaultLevelsData();
  return data;
}

std::string FormatSaveDate(const engine::LocalDateTime& date) {
  char text[32];
  // Only the year is padded: month 7, day 3, year 987 gives "7/3/0987".
  std::snprintf(text, sizeof text, "%d/%d/%04d", date.month, date.day, date.year);
  return text;
}

}  // namespace brickfall
