/*
 * Checks the cutting of an outline into convex pieces and the test for a point inside an outline.
 * The pieces are judged by their corner count, winding and total area, not by where the cuts run,
 * so another way of cutting can pass too.
 */
#include "engine/physics/polygon_pieces.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec2;

// The areas are signed: a clockwise piece lowers the sum, as a gap does, and an overlap raises it.
float TotalArea(const std::vector<std::vector<Vec2>>& pieces) {
  float area = 0;
  for (const auto& piece : pieces) area += 0.5f * engine::TwiceSignedArea(piece);
  return area;
}

std::vector<Vec2> RegularPolygon(int corners, float radius) {
  std::vector<Vec2> polygon;
  for (int i = 0; i < corners; ++i) {
    float a = 6.2831853f * float(i) / float(corners);
    polygon.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return polygon;
}

struct PieceCase {
  const char* name;
  std::vector<Vec2> polygon;
  float area;
};

class ConvexPiecesTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ConvexPiecesTest, PiecesAreSmallCounterClockwiseAndCoverThePolygon) {
  const PieceCase& c = GetParam();
  auto pieces = engine::ConvexPieces(c.polygon, 8);
  ASSERT_FALSE(pieces.empty());
  for (const auto& piece : pieces) {
    EXPECT_GE(piece.size(), 3u);
    // Eight is the most corners a Box2D polygon holds by default.
    EXPECT_LE(piece.size(), 8u);
    EXPECT_GT(engine::TwiceSignedArea(piece), 0);
  }
  EXPECT_NEAR(TotalArea(pieces), c.area, 1e-3f);
}

// Expected areas are positive even for the clockwise square. Twenty corners on a unit circle make
// 20 triangles of half the sine of 18 degrees each, about 3.09 together. The L is a 2 by 1 block
// plus a unit square, so 3.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ConvexPiecesTest,
    ::testing::Values(
        PieceCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        PieceCase{"clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        PieceCase{"twentyCorners", RegularPolygon(20, 1), 10 * std::sin(6.2831853f / 20)},
        PieceCase{"lShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        PieceCase{"repeatedCorner", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvexPieces, CornersInLineAreDropped) {
  // One middle corner lies exactly on its edge and the other 0.001 off it. Both go, leaving four
  // of six.
  auto pieces =
      engine::ConvexPieces({{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1.001f}, {0, 1}}, 8);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].size(), 4u);
}

TEST(ConvexPieces, PolygonWithoutAreaGivesNoPieces) {
  EXPECT_TRUE(engine::ConvexPieces({}, 8).empty());
  EXPECT_TRUE(engine::ConvexPieces({{0, 0}, {1, 1}}, 8).empty());
  EXPECT_TRUE(engine::ConvexPieces({{0, 0}, {1, 0}, {2, 0}}, 8).empty());
}

TEST(PolygonContains, EvenOddRule) {
  std::vector<Vec2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_TRUE(engine::PolygonContains(l, {0.5f, 1.5f}));
  // This point lies in the L's cut-out corner, inside its bounding box but outside the outline.
  EXPECT_FALSE(engine::PolygonContains(l, {1.5f, 1.5f}));
  EXPECT_FALSE(engine::PolygonContains(l, {3, 0.5f}));
}

}  // namespace
