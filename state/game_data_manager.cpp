#include "state/game_data_manager.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/atomic_file.hpp"
#include "state/save_file_codec.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

// Names for damaged files kept aside: the same second gives "-1", "-2"... after the time.
constexpr int kMaxAsideNames = 1000;

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

/// Renames the damaged file at `path` to a free "corrupt-" name beside it. Gives the new path,
/// or "" when it could not be moved.
std::string MoveAside(const std::string& path, std::string* error) {
  const std::string base = path + ".corrupt-" + UtcStamp();
  std::error_code code;
  for (int n = 0; n < kMaxAsideNames; ++n) {
    std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
    if (std::filesystem::exists(aside, code) || code) continue;
    std::filesystem::rename(path, aside, code);
    if (!code) return aside;
    *error = code.message();
    return {};
  }
  *error = "no free name beside it";
  return {};
}

}  // namespace

std::string GameDataManager::SavePath(engine::Engine& engine) {
  return engine.device().DataDirectory() + "/brick.data";
}

GameData GameDataManager::LoadData(engine::Engine& engine) {
  // The file is older than what the player has done while saves fail.
  if (SceneValues::unsavedProgress) return *SceneValues::unsavedProgress;
  const std::string path = SavePath(engine);
  engine::AtomicFile::ReadResult file =
      engine::AtomicFile::Read(path, SaveFileCodec::kMaxFileBytes);

  if (file.status == engine::AtomicFile::ReadStatus::kMissing) {
    GameData data = GameData::CreateDefaultData(engine.device().Now());
    if (SaveData(engine, data)) {
      engine.log().Warning("Save file not found in " + path + ". Game save file created.");
    }
    return data;
  }
  if (file.status == engine::AtomicFile::ReadStatus::kDenied) {
    // Not damaged: the player's progress may be whole behind the missing permission. It stays
    // where it is, and the writer refuses to replace a file it cannot read.
    engine.log().Error("Save file " + path + " cannot be opened: " + file.error +
                       ". It was left as it is; progress is not saved until it can be read.");
    SceneValues::saveNotices.push_back(SaveNotice::kUnreadableFileKept);
    return GameData::CreateDefaultData(engine.device().Now());
  }
  if (file.status != engine::AtomicFile::ReadStatus::kOk)
    return StartOver(engine, path, file.error);

  std::string reason;
  std::optional<GameData> data = SaveFileCodec::Decode(file.bytes, &reason);
  if (!data) return StartOver(engine, path, reason);
  return std::move(*data);
}

bool GameDataManager::SaveData(engine::Engine& engine, const GameData& data) {
  const std::string path = SavePath(engine);
  std::string error;
  if (engine::AtomicFile::Write(path, SaveFileCodec::Encode(data), &error)) {
    // Saves cut short by a crash leave their temporary file; the new save makes them useless.
    engine::AtomicFile::RemoveLeftovers(path);
    engine.storage().FileWritten(path);
    SceneValues::unsavedProgress.reset();
    return true;
  }
  engine.log().Error("Could not save progress to " + path + ": " + error);
  SceneValues::unsavedProgress = data;
  // A save file the game may not open was told of when it was read (kUnreadableFileKept); the
  // saves it refuses need no second, misleading notice.
  const bool explained = engine::AtomicFile::Read(path, SaveFileCodec::kMaxFileBytes).status ==
                         engine::AtomicFile::ReadStatus::kDenied;
  auto& notices = SceneValues::saveNotices;
  if (!explained &&
      std::find(notices.begin(), notices.end(), SaveNotice::kSaveFailed) == notices.end()) {
    notices.push_back(SaveNotice::kSaveFailed);
  }
  return false;
}

GameData GameDataManager::StartOver(engine::Engine& engine, const std::string& path,
                                    const std::string& reason) {
  engine.log().Error("Save file " + path + " could not be read: " + reason);
  GameData data = GameData::CreateDefaultData(engine.device().Now());
  // Damaged while the game runs: the game still holds the player's progress, and that is what
  // takes the file's place, not a blank record.
  const bool held = SceneValues::levels.has_value();
  if (held) {
    data.sfxVolume = SceneValues::sfxVolume;
    data.hearts = SceneValues::hearts;
    data.secondsPlayed = SceneValues::secondsPlayed;
    data.levels = *SceneValues::levels;
  }

  // The damaged file is the player's only copy: it is never deleted, and it is only replaced
  // once it is safe under another name.
  std::string error;
  std::string aside = MoveAside(path, &error);
  if (aside.empty()) {
    engine.log().Error("Could not move the damaged save file " + path + " aside: " + error);
  } else {
    engine.log().Error("Damaged save file kept as " + aside);
    SaveData(engine, data);
  }

  SceneValues::saveNotices.push_back(held && !aside.empty() ? SaveNotice::kDamagedFileRewritten
                                                            : SaveNotice::kDamagedFileReplaced);
  return data;
}

}  // namespace brickfall
