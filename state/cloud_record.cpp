#include "state/cloud_record.hpp"

namespace brickfall {

protocol::CloudDocument ToCloudRecord(const GameData& data) {
  protocol::CloudDocument document;
  document.sfxVolume = data.sfxVolume;
  document.hearts = data.hearts;
  document.saveDate = data.saveDate;
  document.secondsPlayed = data.secondsPlayed;
  document.levels.reserve(data.levels.size());
  for (const LevelData& level : data.levels) {
    document.levels.push_back({level.id, level.passed, level.unlocked, level.bgcolor, level.bcolor,
                               level.globallight, level.glowball, level.stars});
  }
  return document;
}

GameData FromCloudRecord(const protocol::CloudDocument& document) {
  GameData data;
  data.sfxVolume = document.sfxVolume;
  data.hearts = document.hearts;
  data.saveDate = document.saveDate;
  data.secondsPlayed = document.secondsPlayed;
  data.levels.reserve(document.levels.size());
  for (const protocol::CloudLevel& level : document.levels) {
    LevelData& kept =
        data.levels.emplace_back(level.id, level.passed, level.unlocked, level.bgcolor,
                                 level.bcolor, level.globallight, level.glowball);
    kept.stars = level.stars;
  }
  return data;
}

std::string ToCloudDocument(const GameData& data) {
  return protocol::WriteCloudDocument(ToCloudRecord(data));
}

std::optional<GameData> FromCloudDocument(const std::string& text, std::string* error) {
  std::optional<protocol::CloudDocument> document = protocol::ReadCloudDocument(text, error);
  if (!document) return std::nullopt;
  return FromCloudRecord(*document);
}

}  // namespace brickfall
