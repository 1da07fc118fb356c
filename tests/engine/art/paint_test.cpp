/*
 * Checks the painting helpers by numbers: signed distances to shapes, soft edges, and one layer of
 * paint over another. A shape is a function from a point to its distance, which FillFlat turns
 * into coverage for each pixel, while FillAll colours the whole layer. ToBitmap then converts the
 * layer to bytes, and the tests read single channels of those.
 */
#include "engine/art/paint.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine::art;
using engine::Color;
using engine::Vec2;

TEST(Paint, DistancesAreNegativeInsideAndMeasureThePixelsToTheEdge) {
  // The same square with its corners in both orders, since the sign must not depend on the
  // winding.
  const std::vector<Vec2> clockwise{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<Vec2> anticlockwise{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  struct Case {
    const char* what;
    float distance;
    float expected;
  };
  // For the rounded corner, half size 4 less radius 2 puts the arc's centre at (7, 7). The point
  // (10, 10) is 3 away on both axes, so the distance is 3 * sqrt(2) - 2. The row without corners
  // turns a huge distance into 1, as no exact value is expected.
  const Case cases[] = {
      {"circle centre", CircleSdf({5, 5}, {5, 5}, 3), -3},
      {"circle outside", CircleSdf({10, 5}, {5, 5}, 3), 2},
      {"box inside", RoundedBoxSdf({5, 5}, {5, 5}, {4, 2}, 0), -2},
      {"box past a rounded corner", RoundedBoxSdf({10, 10}, {5, 5}, {4, 4}, 2),
       std::sqrt(2.0f) * 3 - 2},
      {"polygon inside, clockwise", PolygonSdf({5, 2}, clockwise), -2},
      {"polygon inside, anticlockwise", PolygonSdf({5, 2}, anticlockwise), -2},
      {"polygon outside", PolygonSdf({13, 5}, clockwise), 3},
      {"no corners is nowhere", PolygonSdf({0, 0}, std::vector<Vec2>{}) > 1e6f ? 1.0f : 0.0f, 1},
      {"ellipse on its long axis", EllipseSdf({9, 0}, {0, 0}, {8, 2}), 1},
      {"capsule side", CapsuleSdf({5, 3}, {0, 0}, {10, 0}, 1), 2},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.distance, c.expected, 1e-4f) << c.what;
}

TEST(Paint, EdgesAreAntialiasedAndClearPixelsTakeTheirNeighboursColour) {
  Layer layer(8, 1);
  // A red half-plane whose edge crosses the middle of pixel 3.
  FillFlat(
      layer, [](Vec2 p) { return p.x - 3.5f; }, Color{1, 0, 0, 1});
  // Pixel 3 is sampled at its centre, 3.5, right on the edge, so it is half covered: about 128 of
  // 255. Pixels 2 and 4 are a whole pixel inside and outside.
  engine::Bitmap b = ToBitmap(layer);
  EXPECT_EQ(b.at(2, 0)[3], 255);
  EXPECT_NEAR(b.at(3, 0)[3], 128, 1);
  EXPECT_EQ(b.at(4, 0)[3], 0);
  // Bled colour: transparent, but red rather than black, up to two pixels out.
  EXPECT_EQ(b.at(4, 0)[0], 255);
  EXPECT_EQ(b.at(5, 0)[0], 255);
  // Pixel 7 is out of reach of the bleeding and stays black.
  EXPECT_EQ(b.at(7, 0)[0], 0);
}

TEST(Paint, BlendingIsPaintedOverWithStraightColoursOut) {
  Layer layer(1, 1);
  FillAll(layer, [](Vec2) { return Color{0, 0, 1, 1}; });
  FillAll(layer, [](Vec2) { return Color{1, 1, 1, 0.5f}; });
  engine::Bitmap b = ToBitmap(layer);
  // Half-transparent white over blue gives red 0.5 * 1 + 0.5 * 0 = 0.5, stored as 128; blue and
  // alpha stay full.
  EXPECT_EQ(b.at(0, 0)[0], 128);
  EXPECT_EQ(b.at(0, 0)[2], 255);
  EXPECT_EQ(b.at(0, 0)[3], 255);
}

}  // namespace
