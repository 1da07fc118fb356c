/*
 * Checks the level files of the build, found through the BRICKFALL_RESOURCES environment variable.
 * For each catalogue entry the file is read with ReadLevelFile, its objects are held inside the
 * play field, and its light is compared with the brightness in the catalogue.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "level/field_layout.hpp"
#include "level/level_file.hpp"
#include "state/level_data.hpp"

namespace brickfall {
namespace {

// The play field a level may use: the screen of a 9:16 portrait phone below the header,
// above the launch area.
constexpr float kHalfWidth = 2.8125f;
// With kLaunchTop this leaves a band 4.9 units high for bricks.
constexpr float kHeaderBottom = 3.9f;
constexpr float kLaunchTop = -1.0f;

TEST(ShippedLevelsTest, EveryCatalogueLevelHasAPlayableFile) {
  const char* resources = std::getenv("BRICKFALL_RESOURCES");
  ASSERT_NE(resources, nullptr) << "the tests run with the build's resources";
  for (const LevelData& level : LevelData::CreateDefaultLevelsData()) {
    SCOPED_TRACE(level.id);
    std::ifstream in(std::string(resources) + "/levels/" + level.id, std::ios::binary);
    // An ASSERT ends the whole test, so levels after a missing or unreadable file are not looked
    // at, while the EXPECT checks below carry on.
    ASSERT_TRUE(in) << "no level file";
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    LevelFileContent content = ReadLevelFile(bytes);
    ASSERT_TRUE(content.ok()) << content.error;
    int breakable = 0;
    bool hasLight = false;
    for (const LevelObjectData& object : content.objects) {
      if (object.objType == "LevelLight") {
        hasLight = true;
        continue;
      }
      breakable += object.objType == "NormalBrick";
      // Treats the object as a square with its larger scale as the side. At scale 0.24 the half is
      // 0.12, so its centre may lie at most 2.6925 from the middle.
      float half = 0.5f * std::max(object.objScaleX, object.objScaleY);
      EXPECT_LE(std::abs(object.objPosX) + half, kHalfWidth) << *object.objType;
      EXPECT_LE(object.objPosY + half, kHeaderBottom) << *object.objType;
      EXPECT_GE(object.objPosY - half, kLaunchTop) << *object.objType;
    }
    EXPECT_GT(breakable, 0);
    EXPECT_EQ(hasLight, level.globallight < 1) << "dark levels carry their light";
  }
}

}  // namespace
}  // namespace brickfall
