/*
 * Turns a progress record into save file bytes and back. Encode builds the FlatBuffers record and
 * Seal appends its checksum. Decode checks length, identifier, checksum and structure in that
 * order before it reads a field. A bad date, volume or level record then refuses the whole file
 * with a reason, while settings pass through ReadSettings, which falls back to defaults instead.
 */
#include "state/save_file_codec.hpp"

#include <flatbuffers/flatbuffers.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "protocol/cloud_api.hpp"
#include "state/game_languages.hpp"
#include "state/save_file_generated.h"

namespace brickfall {

namespace {

constexpr std::size_t kChecksumBytes = 4;

save::Color ToColor(const LevelColor& color) {
  return save::Color(color[0], color[1], color[2]);
}

LevelColor FromColor(const save::Color& color) {
  return {color.r(), color.g(), color.b()};
}

// A null `error` means the caller does not want the reason.
void Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

/// A string as it was written: the writer stops at a NUL byte, so a string holding one was not.
bool HasNul(const flatbuffers::String* text) {
  return std::memchr(text->data(), '\0', text->size()) != nullptr;
}

bool Finite(const save::Color& color) {
  return std::isfinite(color.r()) && std::isfinite(color.g()) && std::isfinite(color.b());
}

// CRC-32 eight bytes at a time ("slicing by 8"): table k gives the CRC of a byte followed by k
// zero bytes, so eight lookups replace eight dependent steps.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

// Builds table 0 bit by bit, then each further table by running the entries of the one before
// through one more zero byte. For example, n = 128 shifts down to 1 in seven steps, and the eighth
// makes entry 128 of table 0 equal to 0xEDB88320.
constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (std::size_t k = 1; k < tables.size(); ++k) {
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t previous = tables[k - 1][n];
      tables[k][n] = (previous >> 8) ^ tables[0][previous & 0xFF];
    }
  }
  return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

// Puts the word together byte by byte, so neither the machine's byte order nor the alignment of
// `p` matters: 01 02 03 04 gives 0x04030201.
std::uint32_t LoadLittleEndian(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

/// The settings of a record. A setting that does not read as one of its values falls back to its
/// default, the rest stay: a setting is never worth the progress beside it.
PlayerSettings ReadSettings(const save::ProgressRecord& record) {
  PlayerSettings settings;
  if (const flatbuffers::String* language = record.language()) {
    std::string code = language->str();
    if (!HasNul(language) && IsGameLanguage(code)) settings.language = code;
  }
  // Finiteness is tested first because std::clamp would let a NaN through: its comparisons with
  // the bounds are all false.
  if (float volume = record.effects_volume(); std::isfinite(volume)) {
    settings.effectsVolume = std::clamp(volume, 0.0f, 1.0f);
  }
  settings.brickMarks = record.brick_marks();
  switch (record.calm_motion()) {
    case save::CalmMotion::On:
      settings.calmMotion = true;
      break;
    case save::CalmMotion::Off:
      settings.calmMotion = false;
      break;
    // The system setting and any unknown value leave calmMotion empty, so the device decides.
    default:
      break;
  }
  if (const save::KeyBindings* keys = record.keys()) {
    // Keys are accepted or refused as a set. `read` starts from the defaults, so if the file gives
    // left as "Space" and has no aim, aim stays "Space", the two clash, and all four defaults are
    // kept.
    KeyBindings read;
    auto take = [](const flatbuffers::String* key, std::string& into) {
      if (key && !HasNul(key) && key->size() <= KeyBindings::kMaxKeyName) into = key->str();
    };
    take(keys->aim(), read.aim);
    take(keys->left(), read.left);
    take(keys->right(), read.right);
    take(keys->pause(), read.pause);
    if (read.Valid()) settings.keys = read;
  }
  return settings;
}

}  // namespace

// Takes whole blocks of eight bytes through the tables, then the rest one by one: 20 bytes make
// two rounds and four single steps. Empty input gives 0, since the starting and final inversions
// cancel out.
std::uint32_t SaveFileCodec::Crc32(std::span<const std::uint8_t> bytes) {
  const auto& t = kCrcTables;
  std::uint32_t crc = 0xFFFFFFFFu;
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  for (; left >= 8; left -= 8, p += 8) {
    // The running CRC reaches only the first four bytes of the block. The first byte has seven
    // more behind it and so uses table 7; the last has none and uses table 0.
    std::uint32_t low = crc ^ LoadLittleEndian(p);
    std::uint32_t high = LoadLittleEndian(p + 4);
    crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
          t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^
          t[0][high >> 24];
  }
  for (; left > 0; --left, ++p) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> SaveFileCodec::Seal(std::span<const std::uint8_t> buffer) {
  std::vector<std::uint8_t> file(buffer.begin(), buffer.end());
  std::uint32_t crc = Crc32(buffer);
  // Lowest byte first, the order in which Decode puts it together again: a CRC of 0x11223344 is
  // stored as 44 33 22 11.
  for (std::size_t i = 0; i < kChecksumBytes; ++i) file.push_back((crc >> (8 * i)) & 0xFF);
  return file;
}

std::vector<std::uint8_t> SaveFileCodec::Encode(const GameData& data) {
  // Only a starting size, which the builder outgrows when it must: 274 levels give 1024 + 96 * 274
  // = 27328 bytes.
  flatbuffers::FlatBufferBuilder builder(1024 + 96 * data.levels.size());
  // Every field is written, also those equal to their default, so a file states the whole record.
  builder.ForceDefaults(true);
  std::vector<flatbuffers::Offset<save::LevelRecord>> levels;
  levels.reserve(data.levels.size());
  for (const LevelData& level : data.levels) {
    save::Color bgcolor = ToColor(level.bgcolor);
    save::Color bcolor = ToColor(level.bcolor);
    levels.push_back(save::CreateLevelRecordDirect(builder, level.id.c_str(), level.passed,
                                                   level.unlocked, &bgcolor, &bcolor,
                                                   level.globallight, level.glowball, level.stars));
  }
  const PlayerSettings& settings = data.settings;
  // Finished before the root is begun, as the level records above are: FlatBuffers cannot build
  // one table inside another.
  auto keys =
      save::CreateKeyBindingsDirect(builder, settings.keys.aim.c_str(), settings.keys.left.c_str(),
                                    settings.keys.right.c_str(), settings.keys.pause.c_str());
  // Three states go into one enum value: no choice becomes System, so an unset choice survives the
  // round trip.
  save::CalmMotion calm = !settings.calmMotion   ? save::CalmMotion::System
                          : *settings.calmMotion ? save::CalmMotion::On
                                                 : save::CalmMotion::Off;
  auto root = save::CreateProgressRecordDirect(
      builder, data.sfxVolume, data.hearts, data.saveDate.c_str(), data.secondsPlayed, &levels,
      data.firstHintShown, settings.language.c_str(), settings.effectsVolume, settings.brickMarks,
      calm, keys);
  save::FinishProgressRecordBuffer(builder, root);
  // The pointer is good only while `builder` lives; Seal copies the bytes into a vector of its own
  // before that ends.
  return Seal({builder.GetBufferPointer(), builder.GetSize()});
}

std::optional<GameData> SaveFileCodec::Decode(std::span<const std::uint8_t> bytes,
                                              std::string* error) {
  // The eight bytes are the root offset and the identifier, which the identifier test reads
  // without knowing the length. With the checksum, 11 bytes are refused here and 12 go on.
  if (bytes.size() < kChecksumBytes + 8) {
    Fail(error, "too short (" + std::to_string(bytes.size()) + " bytes)");
    return std::nullopt;
  }
  const auto buffer = bytes.first(bytes.size() - kChecksumBytes);
  std::uint32_t stored = 0;
  for (std::size_t i = 0; i < kChecksumBytes; ++i) {
    stored |= std::uint32_t(bytes[buffer.size() + i]) << (8 * i);
  }
  // Comes before the checksum, so a file of another kind is reported as that and not as a
  // mismatch.
  if (!save::ProgressRecordBufferHasIdentifier(buffer.data())) {
    Fail(error, "not a save file (wrong identifier)");
    return std::nullopt;
  }
  if (Crc32(buffer) != stored) {
    Fail(error, "checksum mismatch");
    return std::nullopt;
  }
  // A matching checksum only shows that the bytes are as they were sealed. The verifier checks
  // that offsets stay inside the buffer, which the field reads below depend on.
  flatbuffers::Verifier verifier(buffer.data(), buffer.size());
  if (!save::VerifyProgressRecordBuffer(verifier)) {
    Fail(error, "does not verify as a progress record");
    return std::nullopt;
  }

  const save::ProgressRecord* record = save::GetProgressRecord(buffer.data());
  const auto* levels = record->levels();
  // Comes before the reserve below, so the count in the file cannot ask for room for more than
  // kMaxLevels records.
  if (levels->size() > kMaxLevels) {
    Fail(error, "holds " + std::to_string(levels->size()) + " level records");
    return std::nullopt;
  }
  if (HasNul(record->save_date())) {
    Fail(error, "the save date holds a NUL byte");
    return std::nullopt;
  }
  if (!std::isfinite(record->sfx_volume())) {
    Fail(error, "the effects volume is not a number");
    return std::nullopt;
  }
  // Filled as the checks go on; a refusal further down drops it whole, so the caller never gets a
  // half-read record.
  GameData data;
  data.sfxVolume = record->sfx_volume();
  data.hearts = record->hearts();
  data.saveDate = record->save_date()->str();
  // A counter that ran past any believable play time (or, in an older game, overflowed) is not
  // a reason to lose the save: it is kept within the bound an upload may carry.
  data.secondsPlayed = std::clamp(record->seconds_played(), 0, protocol::kMaxSecondsPlayed);
  data.firstHintShown = record->first_hint_shown();
  data.settings = ReadSettings(*record);
  data.levels.reserve(levels->size());
  for (flatbuffers::uoffset_t i = 0; i < levels->size(); ++i) {
    const save::LevelRecord* level = levels->Get(i);
    // Level records are found by id; one without an id would be looked up as "" everywhere.
    if (level->id()->size() == 0) {
      Fail(error, "level record " + std::to_string(i) + " has no id");
      return std::nullopt;
    }
    if (HasNul(level->id())) {
      Fail(error, "the id of level record " + std::to_string(i) + " holds a NUL byte");
      return std::nullopt;
    }
    if (!Finite(*level->bgcolor()) || !Finite(*level->bcolor()) ||
        !std::isfinite(level->globallight())) {
      Fail(error, "level record " + std::to_string(i) +
                      " holds a colour or light that is not a "
                      "number");
      return std::nullopt;
    }
    LevelData& out = data.levels.emplace_back(
        level->id()->str(), level->passed(), level->unlocked(), FromColor(*level->bgcolor()),
        FromColor(*level->bcolor()), level->globallight(), level->glowball());
    // The constructor takes no stars, so they are set on the element just added.
    out.stars = level->stars();
  }
  return data;
}

}  // namespace brickfall
