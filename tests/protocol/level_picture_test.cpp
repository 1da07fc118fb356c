/*
 * Checks the text format that draws a level as a legend and a grid of characters.
 * ParseLevelPicture reads the format itself, and CheckLevelPicture also applies the limits on
 * field size, byte size and content. On refusal both return nothing and fill a PictureError, whose
 * line and column count from 1, or are 0 when no single place is to blame. The tables look for a
 * fragment of each message, so the surrounding wording can change without breaking them.
 */
#include "protocol/level_picture.hpp"

#include <gtest/gtest.h>

#include "protocol/cloud_api.hpp"

namespace brickfall::protocol {
namespace {

// The character # opens a comment on the first line but is a legend entry and a cell further down,
// so its meaning depends on where it stands.
const char* kHeart = R"(# A heart
legend:
  r = brickRed
  R = brickDarkRed
  y = brickDarkYellow capsule
  # = unbreakable
  o = circle
moving: 2 left 1.5
light: 1 3.5
look: h012
grid:
  .rr.rr.
  rRRyRRr
  #o...o#
)";

TEST(LevelPictureTest, ReadsLegendGridMovingRowsAndLight) {
  PictureError error;
  auto picture = ParseLevelPicture(kHeart, &error);
  ASSERT_TRUE(picture) << error.message << " at " << error.line << ":" << error.column;
  EXPECT_EQ(picture->rows(), 3);
  EXPECT_EQ(picture->columns(), 7);
  EXPECT_EQ(picture->grid[2], "#o...o#");
  EXPECT_EQ(picture->legend.at('r').brickColor, "brickRed");
  EXPECT_TRUE(picture->legend.at('y').capsule);
  EXPECT_EQ(picture->legend.at('#').kind, PictureCell::Kind::kUnbreakableBrick);
  EXPECT_EQ(picture->legend.at('o').kind, PictureCell::Kind::kUnbreakableCircle);
  ASSERT_EQ(picture->movingRows.size(), 1u);
  // Rows count from zero at the top, so 2 is the third and last row.
  EXPECT_EQ(picture->movingRows[0].row, 2);
  EXPECT_FALSE(picture->movingRows[0].right);
  EXPECT_FLOAT_EQ(picture->movingRows[0].speed, 1.5f);
  ASSERT_TRUE(picture->light);
  EXPECT_FLOAT_EQ(picture->light->second, 3.5f);
  EXPECT_EQ(picture->look, "h012");
}

TEST(LevelPictureTest, BadInputNamesLineAndColumn) {
  struct Case {
    std::string text;
    const char* message;
    int line;
    int column;
  };
  // Columns include the indentation. In the first row the grid line is two spaces, "rrx", so x is
  // at column 5. In the ragged grid the short line has cells at 3 and 4, and column 5 is where the
  // missing cell would be. The bytes ED A0 80 would encode a surrogate, which UTF-8 does not
  // allow.
  const Case cases[] = {
      {"legend:\n  r = brickRed\ngrid:\n  rrx\n", "unknown character 'x'", 4, 5},
      {"legend:\n  r = brickRed\ngrid:\n  rrr\n  rr\n", "ragged grid", 5, 5},
      {"legend:\n  r = brickPink\ngrid:\n  r\n", "unknown brick \"brickPink\"", 2, 7},
      {"legend:\n  r = brickRed shiny\ngrid:\n  r\n", "unexpected \"shiny\"", 2, 7},
      {"legend:\n  r = brickRed\n  r = brickBlue\ngrid:\n  r\n", "already in the legend", 3, 3},
      {"legend:\n  . = brickRed\ngrid:\n  r\n", "always stand for an empty cell", 2, 3},
      {"legend:\n  r = brickRed\n", "no grid", 0, 0},
      {"moving: 1 up 2\nlegend:\n  r = brickRed\ngrid:\n  r\n", "\"moving:\" takes", 1, 1},
      {"moving: 4 left 2\nlegend:\n  r = brickRed\ngrid:\n  r\n", "not in the grid", 1, 1},
      {"colour: red\n", "expected", 1, 1},
      // A second word for one row or a second light would be dropped without a word.
      {"moving: 0 left 2\nmoving: 0 right 1\nlegend:\n  r = brickRed\ngrid:\n  r\n",
       "already given as moving", 2, 1},
      {"light: 1 1\nlight: 2 2\nlegend:\n  r = brickRed\ngrid:\n  r\n", "already has a light", 2,
       1},
      {"look: a001\nlook: a002\nlegend:\n  r = brickRed\ngrid:\n  r\n", "already has a look", 2, 1},
      {"look: a031\nlegend:\n  r = brickRed\ngrid:\n  r\n", "\"look:\" takes", 1, 1},
      {"look: a001 a002\nlegend:\n  r = brickRed\ngrid:\n  r\n", "\"look:\" takes", 1, 1},
      // A row indented less than the first would lose its first cells.
      {"legend:\n  r = brickRed\ngrid:\n    rr\n  rrrr\n", "starts left of", 5, 3},
      // Text only: no control characters, no bytes that are not UTF-8, and legend characters
      // that can be shown.
      {"legend:\n  r = brickRed\ngrid:\n  r\x01r\n", "control character byte 0x01", 4, 4},
      {std::string("legend:\n  r = brickRed\n  ") + '\0' + " = brickBlue\ngrid:\n  r\n",
       "control character byte 0x00", 3, 3},
      {"legend:\n  r = brickRed\ngrid:\n  r\rr\n", "control character byte 0x0D", 4, 4},
      {"# caf\xe9\nlegend:\n  r = brickRed\ngrid:\n  r\n", "not UTF-8", 1, 6},
      {"# \xed\xa0\x80\nlegend:\n  r = brickRed\ngrid:\n  r\n", "not UTF-8", 1, 3},
      {"legend:\n  \x7f = brickRed\ngrid:\n  r\n", "control character", 2, 3},
      {"legend:\n  r = brickRed\ngrid:\n  r\xc3\xa9\n", "unknown character byte 0xC3", 4, 4},
  };
  for (const Case& c : cases) {
    PictureError error;
    EXPECT_FALSE(ParseLevelPicture(c.text, &error)) << c.text;
    // An empty result alone could come from a different mistake, so the message and position are
    // checked as well.
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    EXPECT_EQ(error.line, c.line) << error.message;
    EXPECT_EQ(error.column, c.column) << error.message;
  }
}

TEST(LevelPictureTest, NumbersMustBeFiniteAndInRange) {
  const std::string grid = "legend:\n  r = brickRed\ngrid:\n  r\n";
  // NaN compares false with everything, so a range check that only looks for values too low or too
  // high would let it pass. 1e-50 is above zero as a double but becomes zero as a float.
  const char* speeds[] = {"nan",   "NaN", "-nan", "inf",  "-inf",   "infinity", "1e39",
                          "1e300", "-1",  "0",    "10.5", "0x1p99", "1e-50"};
  for (const char* speed : speeds) {
    PictureError error;
    EXPECT_FALSE(ParseLevelPicture(std::string("moving: 0 right ") + speed + "\n" + grid, &error))
        << speed;
    EXPECT_NE(error.message.find("\"moving:\" takes"), std::string::npos) << speed;
  }
  // Each half of the pair is tried with bad values, so checking only the first number would not be
  // enough.
  const char* lights[] = {"nan 1", "1 nan", "inf 0", "0 -inf", "-1 0", "17.5 0", "0 19", "1e39 1"};
  for (const char* light : lights) {
    PictureError error;
    EXPECT_FALSE(ParseLevelPicture(std::string("light: ") + light + "\n" + grid, &error)) << light;
    EXPECT_NE(error.message.find("\"light:\" takes"), std::string::npos) << light;
  }
  PictureError error;
  // The upper limits themselves are allowed: 10 for the speed, and 17 and 18 for the light.
  EXPECT_TRUE(ParseLevelPicture("moving: 0 right 10\nlight: 17 18\n" + grid, &error))
      << error.message;
}

TEST(LevelPictureTest, ReadsWindowsLineEndsTabsAndUtf8Comments) {
  PictureError error;
  auto picture = ParseLevelPicture(
      "# Herz \xe2\x99\xa5\r\nlegend:\r\n\tr = brickRed\r\ngrid:\r\n\t.r\r\n\trr\r\n", &error);
  ASSERT_TRUE(picture) << DescribePictureError(error);
  // A carriage return kept at the end of a line would show up here as an extra cell, although a
  // lone one inside a row is refused.
  EXPECT_EQ(picture->grid, (std::vector<std::string>{".r", "rr"}));
}

// Messages quote little of the picture, and only what can be shown.
TEST(LevelPictureTest, MessagesQuoteShortPrintableText) {
  PictureError error;
  // The word is 207 bytes long with a non-ASCII letter at its end. The message must cut it short,
  // which also keeps that letter out.
  const std::string word = "brick" + std::string(200, 'x') + "\xc3\xa9";
  EXPECT_FALSE(ParseLevelPicture("legend:\n  r = " + word + "\ngrid:\n  r\n", &error));
  EXPECT_LT(error.message.size(), 60u) << error.message;
  EXPECT_NE(error.message.find("xxx...\""), std::string::npos) << error.message;
  EXPECT_EQ(DescribePictureError(error), "line 2, column 7: " + error.message);
  // A line of 0 means there is no position, so the message stands without a prefix.
  EXPECT_EQ(DescribePictureError({"the picture has no grid", 0, 0}), "the picture has no grid");
}

TEST(LevelPictureTest, PicturesFromOutsideFitTheFieldAndTheSizeLimit) {
  // Builds a picture filled with one kind of cell. Passing '#' or '.' gives a grid that reads
  // correctly but has nothing to break.
  const auto picture = [](int columns, int rows, char cell = 'r', const std::string& extra = "") {
    std::string text = "legend:\n  r = brickRed\n  # = unbreakable\n" + extra + "grid:\n";
    for (int row = 0; row < rows; ++row)
      text += "  " + std::string(std::size_t(columns), cell) + "\n";
    return text;
  };
  std::string atLimit = picture(18, 17);
  // The added comment line costs two bytes besides its spaces, the # and the line end. The picture
  // itself has 404 bytes, so with a limit of 8192 the padding is 8192 - 404 - 2 = 7786 spaces.
  atLimit.insert(0, "#" + std::string(kMaxLevelPictureBytes - atLimit.size() - 2, ' ') + "\n");
  ASSERT_EQ(atLimit.size(), kMaxLevelPictureBytes);
  struct Case {
    const char* what;
    std::string text;
    const char* refusal;  // "" when taken
  };
  // The full 18 by 17 field and the exact byte limit are accepted, and one step past each is
  // refused.
  const Case cases[] = {
      {"the whole field", picture(18, 17), ""},
      {"one column too many", picture(19, 1), "the field holds at most 18 × 17"},
      {"one row too many", picture(1, 18), "the field holds at most 18 × 17"},
      {"no breakable brick", picture(3, 3, '#'), "no breakable brick"},
      {"empty cells only", picture(3, 3, '.'), "no breakable brick"},
      {"at the size limit", atLimit, ""},
      {"a byte over it", atLimit + " ", "larger than 8 KiB"},
      {"unreadable", "grid:\n", "no grid"},
  };
  for (const Case& c : cases) {
    PictureError error;
    auto checked = CheckLevelPicture(c.text, &error);
    if (*c.refusal == '\0') {
      EXPECT_TRUE(checked) << c.what << ": " << DescribePictureError(error);
    } else {
      EXPECT_FALSE(checked) << c.what;
      EXPECT_NE(error.message.find(c.refusal), std::string::npos)
          << c.what << ": " << error.message;
    }
  }
}

}  // namespace
}  // namespace brickfall::protocol
