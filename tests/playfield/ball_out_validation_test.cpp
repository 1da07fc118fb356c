/*
 * Checks that balls found outside the walls are replaced by a single new one at no cost, and that
 * balls bouncing inside are left alone. The fixture opens a level, the tests throw balls to chosen
 * places, and a few frames later they count the balls still in play. The new ball waits with the
 * paddle parked until its aiming control appears.
 */
#include "playfield/ball_out_validation.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "playfield/platform_pointer_pursuer.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

class BallOutValidationTest : public testing_support::PlayFieldFixture {
 protected:
  void SetUp() override { OpenLevel({BrickAt(2.2f, 3.45f), BrickAt(-2.2f, 3.45f)}); }
};

TEST_F(BallOutValidationTest, EscapedBallsAreReplacedByOneWithoutCost) {
  // With one heart, a wrongly charged loss would show as 0 at the end.
  SceneValues::hearts = 1;
  engine::ObjectTemplate ballTemplate = engine_->resources().Template("bricks/ball");
  engine::Ref<engine::GameObject> second =
      engine_->scene().InstantiateAt(ballTemplate, {1, 0, 1}).ref();
  Frames(1);
  // Taken before the throw, because escaped balls lose their tag and Balls() then leaves them out.
  std::vector<engine::GameObject*> escaping = Balls();
  ASSERT_EQ(escaping.size(), 2u);
  // Both balls end up beyond the left wall, as if they had slipped through it.
  for (engine::GameObject* ball : escaping) {
    Throw(*ball->GetComponent<Ball>(), {-4.5f, ball->position().y}, 180);
  }
  Frames(3);

  std::vector<engine::GameObject*> balls = Balls();
  ASSERT_EQ(balls.size(), 1u) << "one new ball";
  engine::GameObject* served = balls[0];
  EXPECT_NE(served, escaping[0]);
  EXPECT_NE(served, escaping[1]);
  for (engine::GameObject* ball : escaping) EXPECT_EQ(ball->tag(), "Untagged");
  EXPECT_EQ(served->position().xy(), Ball::kWaitingPosition.xy());
  EXPECT_NE(engine_->scene().Find("ball-out-message"), nullptr);
  EXPECT_FLOAT_EQ(Paddle().localPosition().x, Ball::kParkedPaddleX);
  EXPECT_FALSE(Paddle().parent()->GetComponent<PlatformPointerPursuer>()->enabled());

  // Three frames and 1.9 s make about 1.95 s, just short of the 2 s wait; another 0.2 s passes it.
  Seconds(1.9);
  EXPECT_FALSE(served->FindChild("router")->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(served->FindChild("router")->activeSelf()) << "aimable 2 s after the escape";
  EXPECT_EQ(SceneValues::hearts, 1);
  EXPECT_EQ(SceneValues::gameOver, 0);
  EXPECT_EQ(Balls().size(), 1u);
}

TEST_F(BallOutValidationTest, ABallAgainstAWallHasNotEscaped) {
  Ball& ball = FirstBall();
  engine::Ref<engine::GameObject> first = ball.gameObject().ref();
  // Left wall, right wall, then almost straight up, on one and the same ball.
  for (float degrees : {180.0f, 0.0f, 95.0f}) {
    Throw(ball, {0, 0}, degrees);
    Seconds(1.5);
  }
  ASSERT_EQ(Balls().size(), 1u);
  // A replaced ball would also leave a count of one, so the identity is what proves that nothing
  // was served.
  EXPECT_TRUE(Balls()[0] == first.Get());
}

}  // namespace
}  // namespace brickfall
