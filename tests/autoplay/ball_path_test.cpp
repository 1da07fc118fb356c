/*
 * Checks the geometry the built-in player uses to foresee the ball's flight: speed correction,
 * wall bounces, the first box on a path and the normal at a contact. Expected values are worked
 * out by hand from simple numbers and compared within a small tolerance. The steps build on each
 * other: a bounce mirrors the velocity and then corrects it, and crossings and casts follow such
 * bounces from wall to wall. The functions are called with plain values, so no engine or scene is
 * needed.
 */
#include "autoplay/ball_path.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace brickfall {
namespace {

using engine::Vec2;

constexpr float kNear = 1e-3f;

TEST(BallPathTest, CorrectionFlattensAndSteepensAsTheGameDoes) {
  struct Case {
    Vec2 in;
    Vec2 direction;  // before rescaling
  };
  // A component that is too small or too shallow for the direction is set to length 1 with its
  // sign kept, and the result is rescaled. (3.2, 2.4) becomes (3.2, 1) and then (3.82, 1.19) at
  // speed 4. (2.5, 3) keeps its direction, and a zero velocity turns into the diagonal instead of
  // staying undefined.
  const Case cases[] = {
      {{3.2f, 2.4f}, {3.2f, 1}},   {{3.2f, -2.4f}, {3.2f, -1}},  {{1.5f, 3.7f}, {1, 3.7f}},
      {{-1.9f, 3.5f}, {-1, 3.5f}}, {{2.5f, 3.0f}, {2.5f, 3.0f}}, {{0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    Vec2 out = BallPath::Corrected(c.in, 4);
    Vec2 want = c.direction.Normalized() * 4;
    EXPECT_NEAR(out.x, want.x, kNear) << c.in.x << "," << c.in.y;
    EXPECT_NEAR(out.y, want.y, kNear) << c.in.x << "," << c.in.y;
  }
}

TEST(BallPathTest, CrossingFollowsTheWallsDown) {
  // Left, right and top; there is no bottom, since the line to be crossed is passed separately.
  const PathBounds bounds{-2, 2, 3};
  struct Case {
    const char* name;
    Vec2 from;
    Vec2 velocity;
    float x;
    float time;  // 0: only where it lands is checked
  };
  // From y = 1 to the line at -1 is 2 units, which at a vertical speed of 4 takes 0.5 s. In that
  // time a sideways speed of 1 moves the ball to x = 0.5.
  const Case cases[] = {
      {"straight down", {0.5f, 1}, {0, -4}, 0.5f, 0.5f},
      {"steep, no wall", {0, 1}, {1, -4}, 0.5f, 0.5f},
      {"up, off the top", {0, 2}, {2.4f, 3.2f}, 0, 0},
  };
  for (const Case& c : cases) {
    PathCrossing crossing = BallPath::Crossing(c.from, c.velocity, -1, bounds);
    ASSERT_TRUE(crossing.valid) << c.name;
    EXPECT_LT(crossing.velocity.y, 0) << c.name;
    if (c.time > 0) {
      EXPECT_NEAR(crossing.x, c.x, kNear) << c.name;
      EXPECT_NEAR(crossing.time, c.time, kNear) << c.name;
    }
    EXPECT_GE(crossing.x, bounds.left) << c.name;
    EXPECT_LE(crossing.x, bounds.right) << c.name;
  }
  // A ball that does not move never reaches the line, so the result is marked invalid.
  EXPECT_FALSE(BallPath::Crossing({0, 1}, {0, 0}, -1, bounds).valid) << "a ball at rest";
}

TEST(BallPathTest, CrossingOffTheSideTakesTheCorrectedLine) {
  // (4, -2) reaches the right wall in 0.25 s at y = 0.5, leaves as (-4, -1) rescaled.
  PathCrossing crossing = BallPath::Crossing({1, 1}, {4, -2}, -1, {-10, 2, 3});
  ASSERT_TRUE(crossing.valid);
  // The root of 20 is the speed of (4, -2), which the bounce must keep. The ball leaves at about
  // (-4.34, -1.08), needs 1.38 s for the remaining 1.5 units and lands near x = -4.
  Vec2 leaving = Vec2{-4, -1}.Normalized() * std::sqrt(20.0f);
  float rest = 1.5f / -leaving.y;
  EXPECT_NEAR(crossing.time, 0.25f + rest, kNear);
  EXPECT_NEAR(crossing.x, 2 + leaving.x * rest, kNear);
}

TEST(BallPathTest, CastFindsTheFirstBoxOnThePath) {
  const PathBounds bounds{-2, 2, 3};
  const std::vector<PathBox> boxes = {
      {{-0.2f, 2}, {0.2f, 2.2f}, true},    // straight above the start
      {{-0.2f, 1}, {0.2f, 1.2f}, false},   // nearer, same line
      {{1.8f, 2.5f}, {2.0f, 2.8f}, true},  // up the right wall
  };
  PathHit up = BallPath::Cast({0, 0}, {0, 4}, -1, bounds, boxes);
  // Box 1 comes later in the list than box 0 but nearer on the path, so the answer must depend on
  // distance and not on list order. Its underside at y = 1 is reached at speed 4 in 0.25 s.
  EXPECT_EQ(up.box, 1);
  EXPECT_NEAR(up.time, 0.25f, kNear);
  // (2.4, 3.2) meets the right wall at y = 2.67: inside box 2.
  EXPECT_EQ(BallPath::Cast({0, 0}, {2.4f, 3.2f}, -1, bounds, boxes).box, 2);
  EXPECT_EQ(BallPath::Cast({0, 0}, {-2.4f, 3.2f}, -1, bounds, {boxes[2]}).box, -1);
}

TEST(BallPathTest, SegmentEntersBoxAtItsNearFace) {
  const PathBox box{{1, 1}, {2, 2}, true};
  // The result is a fraction of the segment, not a time: the face at x = 1 lies a quarter of the
  // way along 4 units. A start inside the box gives 0, and a segment that stops short or passes by
  // gives a negative value.
  EXPECT_NEAR(BallPath::SegmentEntersBox({0, 1.5f}, {4, 0}, box), 0.25f, kNear);
  EXPECT_NEAR(BallPath::SegmentEntersBox({1.5f, 1.5f}, {4, 0}, box), 0, kNear);
  EXPECT_LT(BallPath::SegmentEntersBox({0, 0}, {0.5f, 0.5f}, box), 0);
  EXPECT_LT(BallPath::SegmentEntersBox({0, 3}, {4, 0}, box), 0);
}

TEST(BallPathTest, ABallStopsAtItsRadiusFromBoxesAndBlocks) {
  struct Case {
    const char* name;
    PathBox box;
    Vec2 from;
    Vec2 delta;
    float enters;  // -1: misses; -2: hits somewhere
    Vec2 normal;
  };
  // Two boxes with the same bounds and a ball radius of 0.25: one is a true square, the other is
  // marked as a circle that fits inside those bounds.
  const PathBox square{{1, 1}, {2, 2}, true, 0.25f};
  const PathBox coin{{1, 1}, {2, 2}, false, 0.25f, true};
  // Along the diagonal the ball's centre touches when it is 0.25 away from (1, 1), at about 0.823
  // on both axes. Divided by the 2 units of travel this gives a fraction of 0.41.
  const float diagonal = 1 - 0.25f / std::sqrt(2.0f);  // first touch of the corner (1, 1)
  // Face cases stop one radius early: the face is at 1, so the centre stops at 0.75 of 4 units. In
  // the two slanting cases the path passes 0.14 from the square's corner, under the radius, but
  // 0.85 from the circle's centre, more than 0.5 + 0.25.
  const Case cases[] = {
      {"face", square, {0, 1.5f}, {4, 0}, 0.75f / 4, {-1, 0}},
      {"top face", square, {1.5f, 3}, {0, -4}, 0.75f / 4, {0, 1}},
      {"corner", square, {0, 0}, {2, 2}, diagonal / 2, Vec2{-1, -1}.Normalized()},
      {"past the corner", square, {0, 0.7f}, {4, -0.1f}, -1, {}},
      {"coin face on", coin, {0, 1.5f}, {4, 0}, 0.75f / 4, {-1, 0}},
      // Across the corner: it touches the square, and passes the coin that fits inside it.
      {"corner of the square", square, {0, 1.8f}, {2, -2}, -2, {}},
      {"beside the coin", coin, {0, 1.8f}, {2, -2}, -1, {}},
      {"moving away", square, {0.8f, 1.5f}, {-4, 0}, -1, {}},
  };
  for (const Case& c : cases) {
    Vec2 normal;
    float enters = BallPath::SegmentEntersBox(c.from, c.delta, c.box, &normal);
    // For this marker the test asks just for a hit, without fixing where it happens or its normal.
    if (c.enters == -2) {
      EXPECT_GE(enters, 0) << c.name;
      continue;
    }
    if (c.enters < 0) {
      EXPECT_LT(enters, 0) << c.name;
      continue;
    }
    EXPECT_NEAR(enters, c.enters, kNear) << c.name;
    EXPECT_NEAR(normal.x, c.normal.x, kNear) << c.name;
    EXPECT_NEAR(normal.y, c.normal.y, kNear) << c.name;
  }
}

TEST(BallPathTest, ContactNormalFollowsTheOutline) {
  // A paddle with a flat middle and sloped shoulders.
  const std::vector<Vec2> outline = {{-1, 0},      {1, 0},        {1, 0.1f},
                                     {0.5f, 0.2f}, {-0.5f, 0.2f}, {-1, 0.1f}};
  struct Case {
    const char* name;
    Vec2 from;
    Vec2 velocity;
    bool hit;
    Vec2 normal;
  };
  // The right shoulder runs from (1, 0.1) to (0.5, 0.2), and (0.1, 0.5) is perpendicular to it,
  // pointing outward. The left shoulder has the same normal with x mirrored.
  Vec2 shoulder = Vec2{0.1f, 0.5f}.Normalized();
  const Case cases[] = {
      {"middle, straight down", {0, 1}, {0, -4}, true, {0, 1}},
      {"middle, slanting", {-0.4f, 1}, {1, -4}, true, {0, 1}},
      {"right shoulder", {0.8f, 1}, {0, -4}, true, shoulder},
      {"left shoulder", {-0.8f, 1}, {0, -4}, true, {-shoulder.x, shoulder.y}},
      {"side face", {-2, 0.05f}, {4, 0}, true, {-1, 0}},
      {"passes beside", {3, 1}, {0, -4}, false, {}},
      {"flat, moving away", {-1.1f, 0.3f}, {-4, -1}, false, {}},
  };
  for (const Case& c : cases) {
    Vec2 normal;
    bool hit = BallPath::ContactNormal(outline, c.from, c.velocity, 0.05f, normal);
    ASSERT_EQ(hit, c.hit) << c.name;
    // On a miss there is no normal to compare.
    if (!hit) continue;
    EXPECT_NEAR(normal.x, c.normal.x, kNear) << c.name;
    EXPECT_NEAR(normal.y, c.normal.y, kNear) << c.name;
  }
  // Just past the corner of the flat top the corner itself is touched.
  Vec2 corner;
  ASSERT_TRUE(BallPath::ContactNormal(outline, {0.52f, 1}, {0, -4}, 0.05f, corner));
  EXPECT_GT(corner.x, 0);
  // The margin also accepts a normal equal to the shoulder's own; leaning further out than that
  // would fail.
  EXPECT_LT(corner.x, shoulder.x + kNear);
}

TEST(BallPathTest, BounceMirrorsThenCorrects) {
  Vec2 out = BallPath::Bounce({2.4f, -3.2f}, {0, 1});
  EXPECT_NEAR(out.x, 2.4f, kNear);
  EXPECT_NEAR(out.y, 3.2f, kNear);
  // A shallow mirror image is flattened to a vertical speed of 1 and rescaled.
  Vec2 flat = BallPath::Bounce({3.6f, -1.74f}, {0, 1});
  // The mirrored velocity is (3.6, 1.74). Its vertical part becomes 1 and the old speed of about 4
  // is restored, which gives roughly (3.85, 1.07).
  Vec2 want = Vec2{3.6f, 1}.Normalized() * Vec2{3.6f, -1.74f}.Length();
  EXPECT_NEAR(flat.x, want.x, kNear);
  EXPECT_NEAR(flat.y, want.y, kNear);
}

}  // namespace
}  // namespace brickfall
