/*
 * Moves the player's progress between the save file on disk and a cloud document. Both directions
 * start by reading the current save into one structure that tells a missing file, an unreadable
 * one and a damaged one apart, since each is handled differently. Export turns that record into a
 * document and writes nothing to disk. Import goes in a fixed order: read the document, read the
 * old save, build and check the new record in memory, write the backup, and only then replace the
 * save.
 */
#include "app/save_transfer.hpp"

#include <charconv>
#include <iostream>
#include <map>

#include "engine/core/atomic_file.hpp"
#include "engine/core/engine.hpp"
#include "state/cloud_record.hpp"
#include "state/game_data_manager.hpp"
#include "state/save_file_codec.hpp"

namespace brickfall {

namespace {

// Lets a check report its reason and leave in one statement; a null `error` drops the text.
std::optional<GameData> Refuse(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

/// A whole number of `digits` digits (any number of them when 0) from `low` to `high`.
bool DatePart(std::string_view text, std::size_t digits, int low, int high) {
  if (text.empty() || (digits && text.size() != digits)) return false;
  int value = 0;
  // The parse must end exactly at the end of the text, so "7x" fails although from_chars reads a 7
  // from it. A minus sign parses, but the ranges used here start at 1 and reject it.
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failure == std::errc() && end == text.data() + text.size() && value >= low &&
         value <= high;
}

/// "M/d/yyyy", as the game writes dates.
bool IsSaveDate(std::string_view date) {
  std::size_t first = date.find('/');
  // With no first slash this is npos too, so the one test below covers both. "3/7/2024" gives
  // slashes at 1 and 3, hence the parts "3", "7" and "2024"; a third slash would land in the year
  // and fail its four-digit check.
  std::size_t second = first == std::string_view::npos ? first : date.find('/', first + 1);
  if (second == std::string_view::npos) return false;
  return DatePart(date.substr(0, first), 0, 1, 12) &&
         DatePart(date.substr(first + 1, second - first - 1), 0, 1, 31) &&
         DatePart(date.substr(second + 1), 4, 1, 9999);
}

/// The save file as it stands: its bytes and, when it holds a readable record, that record.
struct CurrentSave {
  engine::AtomicFile::ReadResult file;
  std::optional<GameData> record;
  std::string problem;  ///< why there is no record, when the file is there
};

// An empty `record` alone does not say what went wrong: callers look at `file.status` to tell a
// missing file from one whose bytes were read but did not decode.
CurrentSave ReadCurrentSave(const std::string& path) {
  CurrentSave save;
  save.file = engine::AtomicFile::Read(path, SaveFileCodec::kMaxFileBytes);
  if (save.file.status == engine::AtomicFile::ReadStatus::kOk) {
    save.record = SaveFileCodec::Decode(save.file.bytes, &save.problem);
  } else {
    save.problem = save.file.error;
  }
  return save;
}

}  // namespace

std::optional<GameData> ImportedRecord(const std::string& document, float deviceVolume,
                                       const engine::LocalDateTime& today, std::string* error) {
  std::string reason;
  std::optional<GameData> read = FromCloudDocument(document, &reason);
  if (!read) return Refuse(error, reason);
  if (read->levels.empty()) return Refuse(error, "the document holds no level records");
  if (!IsSaveDate(read->saveDate)) {
    return Refuse(error, "saveDate \"" + read->saveDate + "\" is not a date such as 3/7/2024");
  }

  GameData record = GameData::CreateDefaultData(today);
  std::map<std::string, std::size_t> catalogue;
  // Indexes into `record.levels` stay valid because that list is neither resized nor reordered
  // below.
  for (std::size_t i = 0; i < record.levels.size(); ++i) catalogue[record.levels[i].id] = i;
  std::map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i < read->levels.size(); ++i) {
    const LevelData& level = read->levels[i];
    const std::string where = "levels[" + std::to_string(i) + "]";
    if (level.id.empty()) return Refuse(error, where + " has no id");
    auto known = catalogue.find(level.id);
    if (known == catalogue.end()) {
      return Refuse(error, where + ".id \"" + level.id + "\" is not a level of this game");
    }
    // emplace leaves an existing entry alone, so `earlier` points at the first use: the same id at
    // 0 and 2 is reported for levels[2] as already given by levels[0].
    auto [earlier, added] = seen.emplace(level.id, i);
    if (!added) {
      return Refuse(error, where + ".id \"" + level.id + "\" is already given by levels[" +
                               std::to_string(earlier->second) + "]");
    }
    // Levels the document leaves out keep their default values, and the order stays the
    // catalogue's, whatever order the document uses.
    LevelData& kept = record.levels[known->second];
    kept.passed = level.passed;
    kept.unlocked = level.unlocked;
    kept.stars = level.stars;
  }
  record.hearts = read->hearts;
  record.saveDate = read->saveDate;
  record.secondsPlayed = read->secondsPlayed;
  record.sfxVolume = deviceVolume;
  return record;
}

int ExportSave(engine::Engine& engine, std::ostream& out, std::ostream& errors) {
  const std::string path = GameDataManager::SavePath(engine);
  CurrentSave save = ReadCurrentSave(path);
  // A missing save is not a failure here; the default record exists only in memory and is not
  // stored.
  if (save.file.status == engine::AtomicFile::ReadStatus::kMissing) {
    save.record = GameData::CreateDefaultData(engine.device().Now());
  }
  if (!save.record) {
    errors << "brickfall: the save file " << path << " cannot be read: " << save.problem
           << "\nNothing was changed.\n";
    return 1;
  }
  out << ToCloudDocument(*save.record) << "\n";
  // Flushed before the stream is tested, so that a write failing only when the buffer empties
  // still gives exit code 1.
  out.flush();
  return out ? 0 : 1;
}

int ExportSave(engine::Engine& engine) {
  return ExportSave(engine, std::cout, std::cerr);
}

int ImportSave(engine::Engine& engine, const std::string& path, std::ostream& out,
               std::ostream& errors) {
  engine::AtomicFile::ReadResult input = engine::AtomicFile::Read(path, kMaxImportBytes);
  if (input.status != engine::AtomicFile::ReadStatus::kOk) {
    errors << "brickfall: cannot read " << path << ": " << input.error
           << "\nNothing was changed.\n";
    return 1;
  }

  const std::string savePath = GameDataManager::SavePath(engine);
  CurrentSave save = ReadCurrentSave(savePath);
  const bool exists = save.file.status != engine::AtomicFile::ReadStatus::kMissing;
  // Without the old bytes there is nothing to back up, so the import stops. A damaged save passes
  // this test, because its bytes were read and can be copied as they are.
  if (exists && save.file.status != engine::AtomicFile::ReadStatus::kOk) {
    errors << "brickfall: the save file " << savePath
           << " cannot be read, so it cannot be kept: " << save.problem
           << "\nNothing was changed.\n";
    return 1;
  }
  // A save that is there but damaged has no volume to keep; it is still kept as the backup.
  const float volume = save.record ? save.record->sfxVolume : GameData().sfxVolume;

  std::string error;
  // The whole document is checked before the first write, so a refusal leaves the disk as it was.
  std::optional<GameData> imported = ImportedRecord(
      std::string(input.bytes.begin(), input.bytes.end()), volume, engine.device().Now(), &error);
  if (!imported) {
    errors << "brickfall: " << path << " is not a saved game this game can keep: " << error
           << "\nNothing was changed.\n";
    return 1;
  }
  // The device's settings stay, as its volume does.
  if (save.record) imported->settings = save.record->settings;

  const std::string backupPath = savePath + ".bak";
  // The backup comes before the save is replaced, and a failure here returns while the old save is
  // still in place. It writes the bytes read earlier rather than a re-encoded record, so even a
  // damaged save is kept exactly.
  if (exists && !engine::AtomicFile::Write(backupPath, save.file.bytes, &error)) {
    errors << "brickfall: cannot keep the old save as " << backupPath << ": " << error
           << "\nNothing was changed.\n";
    return 1;
  }
  if (!GameDataManager::SaveData(engine, *imported)) {
    errors << "brickfall: the imported progress could not be saved; see the log.\n";
    return 1;
  }
  out << "Imported " << path << ": " << imported->levels.size() << " levels, " << imported->hearts
      << " hearts.";
  if (exists) out << " The old save is kept as " << backupPath << ".";
  out << "\n";
  return 0;
}

int ImportSave(engine::Engine& engine, const std::string& path) {
  return ImportSave(engine, path, std::cout, std::cerr);
}

}  // namespace brickfall
