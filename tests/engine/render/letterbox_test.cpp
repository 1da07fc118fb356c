#include "engine/render/letterbox.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

TEST(LetterboxTest, SidesContinueTheEdgesDarkened) {
  // A frame 2 pixels wide: red on its left edge, white on its right.
  Bitmap frame(2, 1);
  const std::uint8_t red[4] = {200, 0, 0, 255}, white[4] = {250, 250, 250, 255};
  std::copy(red, red + 4, frame.at(0, 0));
  std::copy(white, white + 4, frame.at(1, 0));
  Bitmap out = Letterbox(frame, 7);
  ASSERT_EQ(out.width, 7);
  // Left side 2 pixels, the frame at 2..3, right side 3 pixels.
  EXPECT_EQ(out.at(0, 0)[0], 60);
  EXPECT_EQ(out.at(1, 0)[1], 0);
  EXPECT_EQ(out.at(2, 0)[0], 200);
  EXPECT_EQ(out.at(3, 0)[0], 250);
  EXPECT_EQ(out.at(6, 0)[2], 75);
  EXPECT_EQ(out.at(6, 0)[3], 255);
  EXPECT_EQ(Letterbox(frame, 2).width, 2) << "as wide already: unchanged";
}

}  // namespace
}  // namespace engine
