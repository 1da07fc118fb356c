/*
 * Tests ParseLevelPicture, which turns the text form of a level into a legend, a grid, moving rows
 * and an optional light. One well-formed picture is read field by field, and then small broken
 * texts check that a failed parse gives no picture but a message with its line and column. The
 * last test holds the numbers of the moving and light lines to their ranges.
 */
#include "level/level_picture.hpp"

#include <gtest/gtest.h>

namespace brickfall {
namespace {

// The # sign plays two parts here: it starts the comment on the first line, and it is a legend
// symbol and grid cell further down. A parser that cut every line at # would lose the unbreakable
// bricks.
const char* kHeart = R"(# A heart
legend:
  r = brickRed
  R = brickDarkRed
  y = brickDarkYellow capsule
  # = unbreakable
  o = circle
moving: 2 left 1.5
light: 1 3.5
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
  // Rows count from zero at the top, so row 2 is the last of the three.
  EXPECT_EQ(picture->movingRows[0].row, 2);
  EXPECT_FALSE(picture->movingRows[0].right);
  EXPECT_FLOAT_EQ(picture->movingRows[0].speed, 1.5f);
  ASSERT_TRUE(picture->light);
  EXPECT_FLOAT_EQ(picture->light->second, 3.5f);
}

TEST(LevelPictureTest, BadInputNamesLineAndColumn) {
  struct Case {
    const char* text;
    const char* message;
    int line;
    int column;
  };
  // Lines and columns count from 1 and include the indentation. In the first case the x follows
  // two spaces and two bricks, which gives column 5. A ragged row is reported just past its end:
  // two spaces and two cells put the missing third cell at column 5. A missing grid has no place
  // in the text and gives 0, 0.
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
  };
  for (const Case& c : cases) {
    PictureError error;
    EXPECT_FALSE(ParseLevelPicture(c.text, &error)) << c.text;
    // Only a part of the message is compared, so its wording may grow around that part, whereas
    // line and column must match exactly.
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    EXPECT_EQ(error.line, c.line) << error.message;
    EXPECT_EQ(error.column, c.column) << error.message;
  }
}

TEST(LevelPictureTest, NumbersMustBeFiniteAndInRange) {
  // Follows the line under test, so that the rest of the text is valid. Its grid has one row,
  // which makes 0 the only row that can move.
  const std::string grid = "legend:\n  r = brickRed\ngrid:\n  r\n";
  // Besides the spellings of NaN and infinity, this holds numbers that a float cannot carry: 1e39
  // is above its largest value and 1e-50 would shrink to zero. The speeds 0 and -1 are too low,
  // and 10.5 is too high.
  const char* speeds[] = {"nan",   "NaN", "-nan", "inf",  "-inf",   "infinity", "1e39",
                          "1e300", "-1",  "0",    "10.5", "0x1p99", "1e-50"};
  for (const char* speed : speeds) {
    PictureError error;
    EXPECT_FALSE(ParseLevelPicture(std::string("moving: 0 right ") + speed + "\n" + grid, &error))
        << speed;
    EXPECT_NE(error.message.find("\"moving:\" takes"), std::string::npos) << speed;
  }
  // Each of the two numbers is tried with a bad value while the other is acceptable, so both need
  // their own check.
  const char* lights[] = {"nan 1", "1 nan", "inf 0", "0 -inf", "-1 0", "17.5 0", "0 19", "1e39 1"};
  for (const char* light : lights) {
    PictureError error;
    EXPECT_FALSE(ParseLevelPicture(std::string("light: ") + light + "\n" + grid, &error)) << light;
    EXPECT_NE(error.message.find("\"light:\" takes"), std::string::npos) << light;
  }
  PictureError error;
  // The upper limits belong to the range: speed 10 and light 17 18 are accepted. The light passes
  // although the grid has a single cell, so its range does not depend on the size of the picture.
  EXPECT_TRUE(ParseLevelPicture("moving: 0 right 10\nlight: 17 18\n" + grid, &error))
      << error.message;
}

}  // namespace
}  // namespace brickfall
