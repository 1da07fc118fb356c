/*
 * Tests the save file codec on its checksum, on files from older games, and on settings or play
 * times that are out of range. Some files are built by hand as FlatBuffers records and wrapped
 * with Seal, so that a field can be missing or hold a chosen bad value; the rest go through
 * Encode. Decode then reads them back. The rule under test is that a value that does not read is
 * replaced, while the progress around it still loads.
 */
#include "state/save_file_codec.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "protocol/cloud_api.hpp"
#include "state/game_data.hpp"
#include "state/save_file_generated.h"

namespace brickfall {
namespace {

// Works out the CRC-32 one bit at a time, as a plain reference to hold the codec's result against.
// With no bytes the start value meets the final xor unchanged, which gives 0.
std::uint32_t BitwiseCrc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : bytes) {
    crc ^= byte;
    // The register shifts right because bits are taken low end first, so the polynomial stands
    // here with its bits reversed.
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

TEST(SaveFileCodec, ChecksumIsTheStandardCrc32AtEveryLength) {
  const std::string check = "123456789";
  // This is the published check value for these nine digits, so the codec is also held to a known
  // answer and not just to the reference above.
  EXPECT_EQ(SaveFileCodec::Crc32({reinterpret_cast<const std::uint8_t*>(check.data()), 9}),
            0xCBF43926u);
  std::vector<std::uint8_t> bytes;
  // The byte is added after the comparison, so the first pass checks empty input and the last one
  // 39 bytes. The values run 11, 48, 85 and wrap at 256: length 7 adds 270 - 256 = 14.
  for (int length = 0; length < 40; ++length) {
    EXPECT_EQ(SaveFileCodec::Crc32(bytes), BitwiseCrc32(bytes)) << length;
    bytes.push_back(std::uint8_t(length * 37 + 11));
  }
}

TEST(SaveFileCodec, AFileFromBeforeTheHintFlagAndTheSettingsLoadsWithTheirDefaults) {
  // A record written as the game wrote them before the flag existed: no first_hint_shown.
  flatbuffers::FlatBufferBuilder builder;
  // FlatBuffers leaves out a scalar equal to its schema default. Forcing defaults writes each
  // field that is added, so the absent fields are exactly those with no add call below.
  builder.ForceDefaults(true);
  save::Color bgcolor{1, 2, 3}, bcolor{4, 5, 6};
  std::vector<flatbuffers::Offset<save::LevelRecord>> levels = {
      save::CreateLevelRecordDirect(builder, "a001", true, true, &bgcolor, &bcolor, 1, false, 3)};
  // Strings and vectors must be finished before the table builder starts, since FlatBuffers does
  // not allow building one inside an open table.
  auto date = builder.CreateString("3/7/2024");
  auto list = builder.CreateVector(levels);
  save::ProgressRecordBuilder record(builder);
  record.add_sfx_volume(1);
  record.add_hearts(2);
  record.add_save_date(date);
  record.add_seconds_played(60);
  record.add_levels(list);
  save::FinishProgressRecordBuffer(builder, record.Finish());
  std::vector<std::uint8_t> file =
      SaveFileCodec::Seal({builder.GetBufferPointer(), builder.GetSize()});

  std::string error;
  std::optional<GameData> data = SaveFileCodec::Decode(file, &error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->hearts, 2);
  EXPECT_FALSE(data->firstHintShown);
  EXPECT_EQ(data->settings, PlayerSettings{});
  // The comparison above would hold for whatever the default is; this pins it to full volume.
  EXPECT_EQ(data->settings.effectsVolume, 1);

  data->firstHintShown = true;
  std::optional<GameData> again = SaveFileCodec::Decode(SaveFileCodec::Encode(*data), &error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(again->firstHintShown);
}

/// A record with the settings fields written as given, sealed as a file.
std::vector<std::uint8_t> WithSettings(const char* language, float volume, save::CalmMotion calm,
                                       const char* aim, const char* left) {
  flatbuffers::FlatBufferBuilder builder;
  save::Color color{1, 2, 3};
  std::vector<flatbuffers::Offset<save::LevelRecord>> levels = {
      save::CreateLevelRecordDirect(builder, "a001", true, true, &color, &color, 1, false, 3)};
  // Right and pause stay on D and P, so a caller makes a clash by passing "D" as the aim key.
  auto keys = save::CreateKeyBindingsDirect(builder, aim, left, "D", "P");
  auto root = save::CreateProgressRecordDirect(builder, 1, 2, "3/7/2024", 60, &levels, true,
                                               language, volume, true, calm, keys);
  save::FinishProgressRecordBuffer(builder, root);
  return SaveFileCodec::Seal({builder.GetBufferPointer(), builder.GetSize()});
}

TEST(SaveFileCodec, SettingsRoundTripAndOnesThatDoNotReadFallBackAlone) {
  GameData data = GameData::CreateDefaultData({2024, 3, 7});
  data.settings.language = "pt_BR";
  data.settings.effectsVolume = 0.3f;
  data.settings.brickMarks = true;
  data.settings.calmMotion = false;
  data.settings.keys.Bind(KeyBindings::Action::kLeft, "J");
  std::string error;
  std::optional<GameData> read = SaveFileCodec::Decode(SaveFileCodec::Encode(data), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, data);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    PlayerSettings expected;
  };
  // Mirrors what the "all sound" file stores. Left, right and pause need no line, as their
  // defaults A, D and P are what that file holds.
  PlayerSettings kept;
  kept.language = "ru";
  kept.effectsVolume = 0.5f;
  kept.brickMarks = true;
  kept.calmMotion = true;
  kept.keys.aim = "K";
  // Each call changes its own copy of the sound settings, so one case cannot leak into the next.
  auto but = [kept](auto change) {
    PlayerSettings settings = kept;
    change(settings);
    return settings;
  };
  // Each case after the first spoils one field, and its expected value differs from the sound one
  // there alone. Key bindings fall back as a set: with aim and right both on D, aim returns to its
  // default too, not to K.
  const Case cases[] = {
      {"all sound", WithSettings("ru", 0.5f, save::CalmMotion::On, "K", "A"), kept},
      {"a language the game lacks", WithSettings("xx", 0.5f, save::CalmMotion::On, "K", "A"),
       but([](PlayerSettings& s) { s.language.clear(); })},
      {"a volume past full", WithSettings("ru", 7, save::CalmMotion::On, "K", "A"),
       but([](PlayerSettings& s) { s.effectsVolume = 1; })},
      {"a volume that is not a number",
       WithSettings("ru", std::nanf(""), save::CalmMotion::On, "K", "A"),
       but([](PlayerSettings& s) { s.effectsVolume = 1; })},
      {"an unknown motion", WithSettings("ru", 0.5f, save::CalmMotion(9), "K", "A"),
       but([](PlayerSettings& s) { s.calmMotion.reset(); })},
      {"two actions on one key", WithSettings("ru", 0.5f, save::CalmMotion::On, "D", "A"),
       but([](PlayerSettings& s) { s.keys = KeyBindings{}; })},
      {"a reserved key", WithSettings("ru", 0.5f, save::CalmMotion::On, "Escape", "A"),
       but([](PlayerSettings& s) { s.keys = KeyBindings{}; })},
  };
  for (const Case& c : cases) {
    std::optional<GameData> decoded = SaveFileCodec::Decode(c.file, &error);
    ASSERT_TRUE(decoded) << c.name << ": " << error;
    EXPECT_EQ(decoded->settings, c.expected) << c.name;
    EXPECT_EQ(decoded->hearts, 2) << c.name;  // the progress beside them stays
  }
}

TEST(SaveFileCodec, APlayTimeBeyondBeliefIsBoundedNotRefused) {
  // An older game's counter could overflow into a negative number and be saved; the progress
  // around it must still load, and an upload of it must still be a valid document.
  struct Case {
    int stored, read;
  };
  // Values below zero read as 0 and values above the limit read as the limit, while the limit
  // itself passes unchanged. The round trip does not tell whether Encode or Decode does the
  // bounding.
  for (Case row : {Case{0, 0}, Case{3725, 3725}, Case{-2147483642, 0},
                   Case{2147483645, protocol::kMaxSecondsPlayed},
                   Case{protocol::kMaxSecondsPlayed, protocol::kMaxSecondsPlayed}}) {
    GameData data = GameData::CreateDefaultData({2024, 3, 7});
    data.levels[4].passed = true;
    data.secondsPlayed = row.stored;
    std::optional<GameData> read = SaveFileCodec::Decode(SaveFileCodec::Encode(data), nullptr);
    ASSERT_TRUE(read) << row.stored;
    EXPECT_EQ(read->secondsPlayed, row.read) << row.stored;
    EXPECT_TRUE(read->levels[4].passed);
  }
}

}  // namespace
}  // namespace brickfall
