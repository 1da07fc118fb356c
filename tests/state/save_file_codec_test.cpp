/*
 * Tests the save file codec in two ways: its checksum against a slow reference and a known value,
 * and its decoding of a record that lacks a newer field. The second test builds such a record by
 * hand, seals and decodes it, then sends the result through Encode and Decode again.
 */
#include "state/save_file_codec.hpp"

#include <gtest/gtest.h>

#include <string>

#include "state/save_file_generated.h"

namespace brickfall {
namespace {

// Works bit by bit, lowest bit first, without a lookup table, so it is independent of the codec's
// own routine. Empty input gives 0, as the two inversions cancel out.
std::uint32_t BitwiseCrc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

TEST(SaveFileCodec, ChecksumIsTheStandardCrc32AtEveryLength) {
  const std::string check = "123456789";
  EXPECT_EQ(SaveFileCodec::Crc32({reinterpret_cast<const std::uint8_t*>(check.data()), 9}),
            0xCBF43926u);
  std::vector<std::uint8_t> bytes;
  for (int length = 0; length < 40; ++length) {
    // Comparing before appending covers the empty input first and then lengths up to 39.
    EXPECT_EQ(SaveFileCodec::Crc32(bytes), BitwiseCrc32(bytes)) << length;
    bytes.push_back(std::uint8_t(length * 37 + 11));
  }
}

TEST(SaveFileCodec, AFileFromBeforeTheHintFlagLoadsWithTheHintNotShown) {
  // A record written as the game wrote them before the flag existed: no first_hint_shown.
  flatbuffers::FlatBufferBuilder builder;
  // FlatBuffers normally omits scalars equal to their default. Forcing them out makes the absent
  // field the one that is never added.
  builder.ForceDefaults(true);
  save::Color bgcolor{1, 2, 3}, bcolor{4, 5, 6};
  std::vector<flatbuffers::Offset<save::LevelRecord>> levels = {
      save::CreateLevelRecordDirect(builder, "a001", true, true, &bgcolor, &bcolor, 1, false, 3)};
  // Strings and vectors must be finished before the table builder starts, since FlatBuffers does
  // not allow nested building.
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

  // A missing field reads as false, so only true can prove that Encode writes the flag.
  data->firstHintShown = true;
  std::optional<GameData> again = SaveFileCodec::Decode(SaveFileCodec::Encode(*data), &error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(again->firstHintShown);
}

}  // namespace
}  // namespace brickfall
