/*
 * Checks the brick colour table and the lookups built on it. The first two tests guard the table
 * itself, where a repeated colour or mark would make two bricks look alike, and the other two
 * spot-check single answers, including those for names and colours it does not hold.
 */
#include "common/brick_palette.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace brickfall {
namespace {

TEST(BrickPaletteTest, TablesHoldSixteenDistinctColours) {
  // A set keeps one copy of equal triples, so among sixteen entries two with the same colour would
  // leave a size of 15.
  std::set<std::tuple<int, int, int>> authoring;
  std::set<std::tuple<int, int, int>> preview;
  for (const auto& entry : BrickPalette::Entries()) {
    authoring.insert({entry.authoring.r, entry.authoring.g, entry.authoring.b});
    preview.insert({entry.preview.r, entry.preview.g, entry.preview.b});
  }
  EXPECT_EQ(authoring.size(), 16u);
  EXPECT_EQ(preview.size(), 16u);
  EXPECT_STREQ(BrickPalette::Entries().front().name, "brickBlue");
  EXPECT_STREQ(BrickPalette::Entries().back().name, "brickDarkBlue");
}

TEST(BrickPaletteTest, NoTwoColoursShareAMark) {
  std::set<std::string> marks;
  for (const auto& entry : BrickPalette::Entries()) {
    ASSERT_NE(entry.mark, nullptr) << entry.name;
    EXPECT_TRUE(marks.insert(entry.mark).second) << entry.name << " shares " << entry.mark;
    EXPECT_STREQ(BrickPalette::MarkOf(entry.name), entry.mark);
  }
  EXPECT_EQ(BrickPalette::MarkOf("brickNone"), nullptr);
}

TEST(BrickPaletteTest, Lookups) {
  EXPECT_EQ(BrickPalette::PreviewColor("brickWhite"), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(BrickPalette::NameForAuthoringColor({255, 255, 255}), "brickWhite");
  // Bytes become floats from 0 to 1: 217 turns into about 0.851 and 255 into 1.
  EXPECT_EQ(BrickPalette::PreviewColor("brickBlue"),
            (engine::Color{217 / 255.0f, 221 / 255.0f, 1, 1}));
  // Unknown names give an invisible preview brick; the match is exact.
  EXPECT_EQ(BrickPalette::PreviewColor("brickBlu").a, 0);
  EXPECT_EQ(BrickPalette::PreviewColor("").a, 0);
  EXPECT_FALSE(BrickPalette::NameForAuthoringColor({1, 2, 3}).has_value());
  EXPECT_EQ(BrickPalette::NearestName({245, 90, 128}), "brickDarkRed");
  EXPECT_EQ(BrickPalette::NearestName({0, 0, 0}), "brickDarkPurple");
}

// The text "brickDark" begins several names, brickDarkCyan, brickDarkRed and brickDarkBlue among
// them, so its tint depends on the order of the table, and moving entries can change the answer.
TEST(BrickPaletteTest, PrefixLookups) {
  EXPECT_EQ(BrickPalette::ParticleTint("brickWhite"), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(BrickPalette::DropTint("brickDarkCyan"), engine::Color::FromBytes(71, 250, 255));
  // Tints match by prefix: the first entry whose name starts with the text wins.
  EXPECT_EQ(BrickPalette::DropTint("brickDark"), engine::Color::FromBytes(217, 101, 48));
  EXPECT_EQ(BrickPalette::ParticleTint("nothing").a, 0);
}

}  // namespace

}  // namespace brickfall
