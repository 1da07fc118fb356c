/*
 * Converts the progress record to and from the cloud document field by field, leaving the text
 * form to the protocol functions. Both text readers parse first and return nothing on failure;
 * ReadCloudGame also checks and filters the levels before the shared conversion, whereas
 * FromCloudDocument keeps them all.
 */
#include "state/cloud_record.hpp"

#include <set>

#include "protocol/catalogue_levels.hpp"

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

// The hint flag and the settings have no source here and come back as defaults, so a caller
// replacing a local record must carry them over itself.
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
    // Stars are not among the constructor arguments above, so they are set through the returned
    // reference.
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

std::optional<GameData> ReadCloudGame(const std::string& text, std::string* error) {
  std::optional<protocol::CloudDocument> document = protocol::ReadCloudDocument(text, error);
  if (!document) return std::nullopt;
  std::string problem = protocol::LoadableLevelsProblem(*document);
  if (!problem.empty()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  std::set<std::string> seen;
  std::vector<protocol::CloudLevel> loadable;
  for (protocol::CloudLevel& level : document->levels) {
    // The catalogue test comes first, so unknown ids never enter the set; ids A, B, A, with both
    // known, keep the first A and B.
    if (protocol::IsCatalogueLevelId(level.id) && seen.insert(level.id).second) {
      loadable.push_back(std::move(level));
    }
  }
  document->levels = std::move(loadable);
  return FromCloudRecord(*document);
}

}  // namespace brickfall
