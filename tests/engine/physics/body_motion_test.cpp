/*
 * Checks how gravity, bounces, a change of body type and placement by code move a body. The tests
 * build objects with the shared fixture, let frames pass, then read position, velocity and the
 * contact log. Steps is for checks that depend on an exact number of fixed steps, and Run for
 * those that only need enough time to pass. The two parameterized suites repeat one scenario for
 * different ways to change a static collider and for different outlines without area.
 */
#include <cmath>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

class BodyMotionTest : public PhysicsTest {
 protected:
  /// Steps exactly `steps` fixed steps, one per frame.
  void Steps(int steps) {
    // A 1/60 s frame is shorter than the 0.02 s fixed step, so some frames of Run make no step. A
    // frame as long as the step makes one each time.
    for (int i = 0; i < steps; ++i) engine.Frame(engine.time().fixedDeltaTime);
  }
};

TEST_F(BodyMotionTest, FullBounceWithoutFrictionKeepsTheSpeed) {
  for (auto [name, x, y, w, h] :
       {std::tuple{"left", -2.5f, 0.0f, 1.0f, 8.0f}, std::tuple{"right", 2.5f, 0.0f, 1.0f, 8.0f},
        std::tuple{"top", 0.0f, 3.5f, 6.0f, 1.0f}, std::tuple{"bottom", 0.0f, -3.5f, 6.0f, 1.0f}}) {
    Box(name, {x, y}, {w, h});
  }
  // The speed is 4, from 3.2 and 2.4. The walls' inner faces are at x = ±2 and y = ±3, so the ball
  // has time for more than ten bounces in ten seconds, and a small loss at each would add up.
  GameObject& ball = Ball("ball", {0, 0}, Vec2{3.2f, 2.4f});
  Run(10);
  EXPECT_GE(Log(ball).events.size(), 10u);
  EXPECT_NEAR(Body(ball).velocity().Length(), 4.0f, 0.04f);
}

TEST_F(BodyMotionTest, GravityScaleScalesTheFall) {
  for (float scale : {1.0f, 0.5f, 0.0f}) {
    GameObject& drop = engine.scene().CreateObject("drop");
    auto& rb = drop.AddComponent<engine::Rigidbody2D>();
    rb.gravityScale = scale;
    drop.AddComponent<engine::CircleCollider2D>().isTrigger = true;
    // Fifty steps of 0.02 s make one second, so scale 0.5 should end at -4.905 units/s.
    Steps(50);
    EXPECT_NEAR(rb.velocity().y, -9.81f * scale * 1.0f, 0.01f) << "gravity scale " << scale;
    EXPECT_NEAR(rb.velocity().x, 0, 1e-6f);
    engine.scene().Destroy(drop);
  }
}

enum class Change { Move, Scale };

class StaticFollowTest : public BodyMotionTest, public ::testing::WithParamInterface<Change> {};

TEST_P(StaticFollowTest, StaticColliderFollowsItsObject) {
  GameObject& floor = Box("floor", {0, -1}, {0.2f, 0.2f});
  GameObject& ball = Ball("ball", {1, 1}, {0, 0});
  // The ball falls along x = 1, while the floor first spans only -0.1 to 0.1. A shape left as it
  // began would be missed.
  Body(ball).gravityScale = 1;
  Run(0.1);  // the floor's shape exists where the floor began
  if (GetParam() == Change::Move) {
    floor.SetPosition({1, -1, 1});
  } else {
    floor.SetLocalScale({15, 1, 1});  // three units wide
  }
  // The first hit comes after about 0.6 s of falling and a full bounce would bring the second near
  // 1.8 s, so this run ends with just one hit.
  Run(1.5);
  EXPECT_EQ(Log(ball).Count("hit floor"), 1);
  EXPECT_GT(ball.position().y, -1);
}

INSTANTIATE_TEST_SUITE_P(Changes, StaticFollowTest, ::testing::Values(Change::Move, Change::Scale),
                         [](const auto& info) {
                           return info.param == Change::Move ? "moved" : "scaled";
                         });

TEST_F(BodyMotionTest, KinematicSwitchStopsPhysicsMovingTheBody) {
  GameObject& ball = Ball("ball", {0, 0}, {0, 0});
  auto& rb = Body(ball);
  rb.gravityScale = 1;
  Steps(10);
  ASSERT_LT(rb.velocity().y, -1);

  // A kinematic body ignores forces but still moves by its own velocity, so the fall speed must be
  // cleared for it to stay put.
  rb.SetVelocity({0, 0});
  rb.SetKinematic(true);
  Vec2 held = ball.position().xy();
  // The held ball has sunk about 0.2 below the striker's path. The two radii add up to 0.28, so
  // they still touch.
  Ball("striker", {-2, 0}, {10, 0});
  Steps(50);
  EXPECT_EQ(ball.position().xy(), held);  // neither gravity nor the striker moved it
  EXPECT_EQ(Log(ball).Count("hit striker"), 1);

  rb.SetKinematic(false);
  Steps(10);
  EXPECT_LT(ball.position().y, held.y);
}

TEST_F(BodyMotionTest, KinematicBodyMovedByCodeSweepsAndLandsWhereCodePutIt) {
  // The paddle moved a little every frame by code pushes a resting ball on its way.
  GameObject& paddle = Box("paddle", {0, 0}, {0.5f, 0.5f});
  auto& rb = paddle.AddComponent<engine::Rigidbody2D>();
  rb.bodyType = engine::BodyType::Kinematic;
  GameObject& ball = Ball("ball", {1, 0}, {0, 0});
  for (int i = 1; i <= 20; ++i) {
    // Moving 0.1 per 0.02 s step amounts to 5 units/s. The paddle's right face reaches the ball's
    // edge at 0.86 on about the seventh frame.
    paddle.SetPosition({0.1f * float(i), 0, 1});
    engine.Frame(engine.time().fixedDeltaTime);
    ASSERT_EQ(paddle.position().x, 0.1f * float(i));
  }
  // The motion that pushed the ball must not stay behind as velocity, or the paddle would drift
  // once code stops moving it.
  EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
  EXPECT_EQ(Log(ball).Count("hit paddle"), 1);
  EXPECT_GT(Body(ball).velocity().x, 1);
}

TEST_F(BodyMotionTest, CodeMovingADynamicBodyTeleportsIt) {
  GameObject& ball = Ball("ball", {0, 0}, {1, 0});
  Steps(5);
  ball.SetPosition({-0.032f, -2.364f, 1});
  Steps(1);
  // Only the ball's own velocity may add to the new place: 1 unit/s for 0.02 s gives 0.02 in x and
  // nothing in y. A jump treated as motion would carry on past the target.
  EXPECT_NEAR(ball.position().x, -0.032f + 0.02f, 1e-5f);
  EXPECT_NEAR(ball.position().y, -2.364f, 1e-5f);
  EXPECT_EQ(ball.position().z, 1);
}

struct FlatCase {
  const char* name;
  std::function<void(GameObject&)> make;
};

class FlatShapeTest : public BodyMotionTest, public ::testing::WithParamInterface<FlatCase> {};

TEST_P(FlatShapeTest, ShapeWithoutAreaTouchesNothing) {
  // Outlines Box2D cannot take (it would make a unit box, or divide by a zero area).
  GameObject& flat = engine.scene().CreateObject("flat");
  flat.SetPosition({0, 0, 1});
  GetParam().make(flat);
  flat.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
  GameObject& ball = Ball("ball", {-2, 0}, {10, 0});
  Run(0.5);
  EXPECT_TRUE(Log(ball).events.empty());
  EXPECT_TRUE(std::isfinite(flat.position().x));
  // Unhindered, the ball gets from -2 to about 3. A unit box at the origin would have turned it
  // back near x = -0.64.
  EXPECT_GT(ball.position().x, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, FlatShapeTest,
    ::testing::Values(
        FlatCase{"zeroSizeBox",
                 [](GameObject& o) { o.AddComponent<engine::BoxCollider2D>().size = {}; }},
        FlatCase{"zeroScale",
                 [](GameObject& o) {
                   o.SetLocalScale({0, 0, 1});
                   o.AddComponent<engine::BoxCollider2D>();
                 }},
        FlatCase{"zeroRadius",
                 [](GameObject& o) { o.AddComponent<engine::CircleCollider2D>().radius = 0; }},
        FlatCase{"hairThinBox",
                 [](GameObject& o) {
                   // The area is small but not zero, so the outline has to be rejected by a
                   // tolerance and not by comparing with zero.
                   o.AddComponent<engine::BoxCollider2D>().size = {1, 0.001f};
                 }},
        FlatCase{"linePolygon",
                 [](GameObject& o) {
                   o.AddComponent<engine::PolygonCollider2D>().points = {{-1, 0}, {0, 0}, {1, 0}};
                 }},
        FlatCase{"twoCorners",
                 [](GameObject& o) {
                   o.AddComponent<engine::PolygonCollider2D>().points = {{-1, 0}, {1, 0.5f}};
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
