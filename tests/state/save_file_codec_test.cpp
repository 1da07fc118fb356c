#include "state/save_file_codec.hpp"

#include <gtest/gtest.h>

#include <string>

#include "protocol/cloud_api.hpp"
#include "state/game_data.hpp"
#include "state/save_file_generated.h"

namespace brickfall {
namespace {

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
    EXPECT_EQ(SaveFileCodec::Crc32(bytes), BitwiseCrc32(bytes)) << length;
    bytes.push_back(std::uint8_t(length * 37 + 11));
  }
}

TEST(SaveFileCodec, AFileFromBeforeTheHintFlagLoadsWithTheHintNotShown) {
  // A record written as the game wrote them before the flag existed: no first_hint_shown.
  flatbuffers::FlatBufferBuilder builder;
  builder.ForceDefaults(true);
  save::Color bgcolor{1, 2, 3}, bcolor{4, 5, 6};
  std::vector<flatbuffers::Offset<save::LevelRecord>> levels = {
      save::CreateLevelRecordDirect(builder, "a001", true, true, &bgcolor, &bcolor, 1, false, 3)};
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

  data->firstHintShown = true;
  std::optional<GameData> again = SaveFileCodec::Decode(SaveFileCodec::Encode(*data), &error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(again->firstHintShown);
}

TEST(SaveFileCodec, APlayTimeBeyondBeliefIsBoundedNotRefused) {
  // An older game's counter could overflow into a negative number and be saved; the progress
  // around it must still load, and an upload of it must still be a valid document.
  struct Case {
    int stored, read;
  };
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
