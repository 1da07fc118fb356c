#include <cmath>
#include <tuple>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

enum class Target { Brick, Paddle };

// speed (world units per second), angle off the straight approach (degrees), target
using Approach = std::tuple<float, float, Target>;

class TunnellingTest : public PhysicsTest, public ::testing::WithParamInterface<Approach> {
 protected:
  GameObject& MakeTarget(Target target) {
    if (target == Target::Brick) return Box("target", {0, 0}, {0.25f, 0.25f});
    // A thin paddle with a slightly arched top, drawn with corners in line along it, and more
    // corners than one Box2D polygon holds.
    GameObject& paddle = engine.scene().CreateObject("target");
    paddle.SetPosition({0, 0, 1});
    auto& collider = paddle.AddComponent<engine::PolygonCollider2D>();
    collider.points = {{-0.6f, -0.03f}, {0.6f, -0.03f}, {0.62f, 0},
                       {0.6f, 0.03f},   {0.3f, 0.035f}, {0, 0.04f},
                       {-0.3f, 0.035f}, {-0.6f, 0.03f}, {-0.62f, 0}};
    collider.friction = 0;
    paddle.AddComponent<ContactLog>();
    return paddle;
  }
};

TEST_P(TunnellingTest, FastBallAlwaysBouncesOffTheTarget) {
  auto [speed, angle, target] = GetParam();
  float radians = angle / engine::kDegreesPerRadian;
  // The brick is met from the left, the paddle from above.
  Vec2 direction = target == Target::Brick ? Vec2{std::cos(radians), std::sin(radians)}
                                           : Vec2{std::sin(radians), -std::cos(radians)};
  GameObject& struck = MakeTarget(target);
  GameObject& ball = Ball("ball", direction * -3.0f, direction * speed);
  Run(0.4);

  EXPECT_EQ(Log(ball).Count("hit target"), 1);
  EXPECT_EQ(Log(struck).Count("hit ball"), 1);
  // A reflection off any face turns the velocity by at least 60 degrees here, at full speed.
  Vec2 v = Body(ball).velocity();
  EXPECT_GT((v - direction * speed).Length(), 0.9f * speed) << "the ball went on";
  EXPECT_NEAR(v.Length(), speed, 0.02f * speed);
  if (target == Target::Paddle) {
    EXPECT_GT(ball.position().y, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndAngles, TunnellingTest,
                         ::testing::Combine(::testing::Values(40.0f, 80.0f),
                                            ::testing::Values(-60.0f, -30.0f, 0.0f, 20.0f, 45.0f),
                                            ::testing::Values(Target::Brick, Target::Paddle)));

}  // namespace
}  // namespace physics_test
