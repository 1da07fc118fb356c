/*
 * Tests the binary level format by writing records with WriteLevelFile and reading the bytes back
 * with ReadLevelFile. One sample level serves all the tests: it is compared after a round trip,
 * then cut, altered byte by byte, or given bad numbers. Throughout, a read that reports an error
 * must hand back no objects, so a caller never gets half a level.
 */
#include "level/level_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace brickfall {
namespace {

// The five records differ in which optional fields they set, so that together they cover colour,
// capsule, moving loop, corner side and a record with nothing set. Tests refer to them by index,
// so a new record belongs at the end.
std::vector<LevelObjectData> SampleLevel() {
  LevelObjectData plain;
  plain.objType = "NormalBrick";
  plain.objPosX = -1.25f;
  plain.objPosY = 2.5f;
  plain.objScaleX = plain.objScaleY = 0.25f;
  plain.objScaleZ = 1;
  plain.brickColor = "brickBlue";

  // Copied from plain, so this record differs from the first only in its colour and the capsule
  // fields.
  LevelObjectData withCapsule = plain;
  withCapsule.brickColor = "brickDarkRed";
  withCapsule.hasPu = true;
  withCapsule.puPosX = 0;
  withCapsule.puPosY = 0;
  withCapsule.puScaleX = withCapsule.puScaleY = 1.5f;
  withCapsule.puScaleZ = 1;

  LevelObjectData sliding;
  sliding.objType = "UnbreakableCircle";
  sliding.objScaleX = sliding.objScaleY = sliding.objScaleZ = 0.3f;
  sliding.hasMovingLoop = true;
  // A present false, which the round trip must keep apart from a field that was never set.
  sliding.movingRight = false;
  sliding.movingSpeed = 1.5f;

  LevelObjectData corner;
  corner.objType = "CornerBrick";
  corner.cornerLeft = false;

  LevelObjectData unknown;  // every field at its default, no type
  return {plain, withCapsule, sliding, corner, unknown};
}

// Comparing whole records covers the values and their order. The has_value checks then pin down
// presence, which a format that drops default values could lose.
TEST(LevelFileTest, RoundTripKeepsOrderTypesAndPresence) {
  std::vector<LevelObjectData> level = SampleLevel();
  LevelFileContent read = ReadLevelFile(WriteLevelFile(level));
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.objects, level);
  // Absent stays absent, and a present false or zero stays present.
  EXPECT_FALSE(read.objects[0].puScaleX.has_value());
  EXPECT_FALSE(read.objects[0].movingRight.has_value());
  EXPECT_TRUE(read.objects[2].movingRight.has_value());
  EXPECT_TRUE(read.objects[3].cornerLeft.has_value());
  EXPECT_FALSE(read.objects[4].objType.has_value());
}

TEST(LevelFileTest, DamagedFilesGiveAnErrorAndNoObjects) {
  std::vector<std::uint8_t> good = WriteLevelFile(SampleLevel());
  std::vector<std::vector<std::uint8_t>> damaged = {{}, {'B', 'F'}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
  // Cuts the file to 1, 4, 7 and so on bytes, always shorter than the whole, so the end falls in
  // many different parts of the layout.
  for (std::size_t cut = 1; cut < good.size(); cut += 3) {
    damaged.emplace_back(good.begin(), good.begin() + long(cut));
  }
  std::vector<std::uint8_t> wrongId = good;
  // Changes a single bit of byte 4 and leaves the length and all other bytes as they were, so only
  // a check of that byte's content can refuse the file.
  wrongId[4] ^= 0x20;
  damaged.push_back(wrongId);
  std::string text = "{\"levels\": []}";
  damaged.emplace_back(text.begin(), text.end());
  for (const auto& bytes : damaged) {
    LevelFileContent read = ReadLevelFile(bytes);
    EXPECT_FALSE(read.ok()) << bytes.size() << " bytes";
    EXPECT_TRUE(read.objects.empty());
  }
}

// Not every flip has to be refused: a changed bit inside a number can still give a valid level.
// The test therefore asks only that the read returns, and that an error comes without objects.
TEST(LevelFileTest, FlippedBytesNeverCrash) {
  std::vector<std::uint8_t> good = WriteLevelFile(SampleLevel());
  for (std::size_t i = 0; i < good.size(); ++i) {
    // The three masks change the lowest bit, the highest bit and all eight bits of the byte.
    for (std::uint8_t flip : {std::uint8_t(0x01), std::uint8_t(0x80), std::uint8_t(0xff)}) {
      std::vector<std::uint8_t> bytes = good;
      bytes[i] ^= flip;
      LevelFileContent read = ReadLevelFile(bytes);
      if (!read.ok()) {
        EXPECT_TRUE(read.objects.empty());
      }
    }
  }
}

TEST(LevelFileTest, NumbersThatAreNotFiniteOrOutOfRangeAreRefused) {
  using Field = std::function<void(LevelObjectData&, float)>;
  const std::pair<const char*, Field> fields[] = {
      {"objPosX", [](LevelObjectData& o, float v) { o.objPosX = v; }},
      {"objPosY", [](LevelObjectData& o, float v) { o.objPosY = v; }},
      {"objScaleX", [](LevelObjectData& o, float v) { o.objScaleX = v; }},
      {"objScaleY", [](LevelObjectData& o, float v) { o.objScaleY = v; }},
      {"objScaleZ", [](LevelObjectData& o, float v) { o.objScaleZ = v; }},
      {"puPosX", [](LevelObjectData& o, float v) { o.puPosX = v; }},
      {"puPosY", [](LevelObjectData& o, float v) { o.puPosY = v; }},
      {"puScaleX", [](LevelObjectData& o, float v) { o.puScaleX = v; }},
      {"puScaleY", [](LevelObjectData& o, float v) { o.puScaleY = v; }},
      {"puScaleZ", [](LevelObjectData& o, float v) { o.puScaleZ = v; }},
      {"movingSpeed", [](LevelObjectData& o, float v) { o.movingSpeed = v; }},
  };
  // Covers both signs of NaN and infinity, a finite number far too large, and -100.5, which lies
  // just past the lower limit.
  const float values[] = {std::nanf(""), -std::nanf(""), HUGE_VALF, -HUGE_VALF, 1e30f, -100.5f};
  for (const auto& [name, set] : fields) {
    for (float value : values) {
      SCOPED_TRACE(std::string(name) + " = " + std::to_string(value));
      // A fresh sample for each value, so that one bad field is the only reason for the refusal
      // and the error must name exactly that field.
      std::vector<LevelObjectData> level = SampleLevel();
      set(level[1], value);
      // The writer has to store the bad number without complaint, because the range check under
      // test belongs to the reader.
      LevelFileContent read = ReadLevelFile(WriteLevelFile(level));
      EXPECT_FALSE(read.ok());
      // Records are numbered from zero in the message, so level[1], the brick with the capsule, is
      // record 1.
      EXPECT_EQ(read.error,
                "record 1 has a " + std::string(name) + " that is not a number from -100 to 100");
      EXPECT_TRUE(read.objects.empty());
    }
    std::vector<LevelObjectData> level = SampleLevel();
    set(level[1], -100);
    // The limit itself is allowed: -100 passes for every field, while -100.5 above does not.
    EXPECT_TRUE(ReadLevelFile(WriteLevelFile(level)).ok()) << name;
  }
}

}  // namespace
}  // namespace brickfall
