/*
 * Checks the 2 s in which a newly served ball cannot be aimed yet, and what becomes of input given
 * during them. While waiting the ball is faded under a turning ring; then the ring goes, the
 * aiming control appears and the hint is shown. A press or aiming key that began on the waiting
 * ball and is still held becomes an aim at that moment, and letting go launches. The tests add up
 * their waits to land before or after the 2 s mark.
 */
#include "playfield/launch_wait.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.hpp"
#include "playfield/ball_out_validation.hpp"
#include "playfield/ball_router.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

/// A fresh ball served as after a continue: it waits 2 s before it can be aimed.
class LaunchWaitTest : public testing_support::PlayFieldFixture {
 protected:
  void SetUp() override { OpenLevel({BrickAt(2.2f, 3.45f)}); }

  /// Ends the first ball and serves a new one, which shows its aiming control 2 s later.
  Ball& ServeWaitingBall() {
    // The first ball must be ended before the new one is served, so that FirstBall() then finds
    // the new one. The result is valid for this ball alone.
    FirstBall().BreakBall(false);
    engine_->scene().Find("ball-out-validation")->GetComponent<BallOutValidation>()->SpawnBall();
    Frames(2);
    return FirstBall();
  }
  static engine::GameObject& Router(Ball& ball) { return *ball.router.Get(); }
  static BallRouter& Control(Ball& ball) { return *Router(ball).GetComponent<BallRouter>(); }
  static float Heading(Ball& ball) {
    engine::Vec2 v = ball.rb->velocity();
    return std::atan2(v.y, v.x) * engine::kDegreesPerRadian;
  }
};

TEST_F(LaunchWaitTest, AWaitingBallPlainlyIsNotReadyYet) {
  Ball& ball = ServeWaitingBall();
  LaunchWait& wait = *ball.gameObject().GetComponent<LaunchWait>();
  Seconds(1);
  EXPECT_TRUE(wait.NotReady());
  EXPECT_TRUE(wait.ring->activeSelf()) << "the turning ring";
  EXPECT_FLOAT_EQ(ball.sprite->color.a, LaunchWait::kWaitingAlpha) << "the ball faded";
  const float turned = wait.ring->localRotation();
  Frames(10);
  EXPECT_NE(wait.ring->localRotation(), turned) << "the ring turns";

  // With the second and the ten frames before it this makes about 2.4 s, past the wait.
  Seconds(1.2);
  ASSERT_TRUE(Router(ball).activeSelf());
  EXPECT_FALSE(wait.NotReady());
  EXPECT_FALSE(wait.ring->activeSelf());
  EXPECT_FLOAT_EQ(ball.sprite->color.a, 1);
  EXPECT_TRUE(ball.routerIndicator->activeSelf()) << "the hint shows it is ready";
}

TEST_F(LaunchWaitTest, APressHeldThroughTheWaitAims) {
  Ball& ball = ServeWaitingBall();
  const engine::Vec2 at = ball.gameObject().position().xy();
  Seconds(0.5);
  PointerDown(at);
  Seconds(0.3);
  PointerMove(at + engine::Vec2{-1, 1});  // the aim the player drags to while waiting
  // 0.5, 0.3 and 1.4 s make 2.2 s. The pointer is not moved again, so the arrow must take its 135
  // degrees from where the pointer already is.
  Seconds(1.4);
  ASSERT_TRUE(Router(ball).activeSelf());
  EXPECT_TRUE(Control(ball).touching) << "the held press became an aim";
  EXPECT_TRUE(Control(ball).arrow->activeSelf());
  Frames(1);
  EXPECT_NEAR(Control(ball).arrow->rotation(), 135, 0.5f) << "the arrow follows the pointer";

  PointerUp(at + engine::Vec2{-1, 1});
  Frames(3);
  EXPECT_FALSE(Router(ball).activeSelf()) << "the release launched";
  EXPECT_NEAR(Heading(ball), 135, 0.5f);
}

// Three presses that must not turn into an aim, each missing one condition: still held, near the
// ball, begun during the wait.
TEST_F(LaunchWaitTest, OnlyAPressBegunOnTheBallDuringTheWaitAndStillHeldCounts) {
  struct Case {
    const char* what;
    bool pressBeforeTheWait;
    engine::Vec2 offset;  // from the ball
    bool letGoBeforeReady;
  };
  const Case cases[] = {
      {"let go before the ball was ready", false, {0, 0}, true},
      {"pressed far from the ball", false, {2, 2}, false},
      {"held since before the ball was served", true, {0, 0}, false},
  };
  for (const Case& c : cases) {
    // Opens a new level for every case, as the previous one left a ball ready to aim.
    SetUp();
    if (c.pressBeforeTheWait) PointerDown(FirstBall().gameObject().position().xy());
    // Lets the early press be seen before the new ball exists; without this frame it could pass
    // for one begun during the wait.
    Frames(1);
    Ball& ball = ServeWaitingBall();
    const engine::Vec2 at = ball.gameObject().position().xy();
    Seconds(0.5);
    if (!c.pressBeforeTheWait) PointerDown(at + c.offset);
    Seconds(0.5);
    if (c.letGoBeforeReady) PointerUp(at + c.offset);
    Seconds(1.2);
    ASSERT_TRUE(Router(ball).activeSelf()) << c.what;
    EXPECT_FALSE(Control(ball).touching) << c.what;
    EXPECT_TRUE(ball.routerIndicator->activeSelf()) << c.what;
    // Also lifts the pointer where it is still down, so the next case starts with nothing held.
    PointerUp(at + c.offset);
    Frames(2);
  }
}

TEST_F(LaunchWaitTest, AnAimingKeyHeldThroughTheWaitAims) {
  Ball& ball = ServeWaitingBall();
  Seconds(0.5);
  input().Feed(engine::InputEvent::KeyDown("Space"));
  // 0.5 and 1.7 s pass the 2 s mark with the key down. No steering key is used, so the launch goes
  // along the arrow's first direction, 90 degrees.
  Seconds(1.7);
  ASSERT_TRUE(Router(ball).activeSelf());
  EXPECT_TRUE(Control(ball).touching);
  EXPECT_TRUE(Control(ball).arrow->activeSelf());
  input().Feed(engine::InputEvent::KeyUp("Space"));
  Frames(3);
  EXPECT_FALSE(Router(ball).activeSelf()) << "letting go launched";
  EXPECT_NEAR(Heading(ball), 90, 0.5f);
}

}  // namespace
}  // namespace brickfall
