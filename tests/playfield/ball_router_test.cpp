/*
 * Checks how a waiting ball is aimed and launched by pointer, touch or keys. A press on the ball
 * shows the arrow in place of the hint, moving turns the arrow, and letting go launches the ball,
 * hides the control and switches on the paddle's pursuer and the power-up spawner. The fixture
 * starts with both switched off, so that finding them on is the work of the launch. Input is fed
 * first and takes effect in the frames run after it, so a Frames call has to stand between a press
 * and its release.
 */
#include "playfield/ball_router.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "common/time_handler.hpp"
#include "engine/core/engine.hpp"
#include "playfield/platform.hpp"
#include "playfield/platform_pointer_pursuer.hpp"
#include "powerups/power_up_generator.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

class BallRouterTest : public testing_support::PlayFieldFixture {
 protected:
  void SetUp() override {
    OpenLevel({BrickAt(2.2f, 3.45f)});
    // A spawner as the play scene has it: it registers itself and starts switched off.
    engine_->scene().CreateObject("power-up-generator").AddComponent<PowerUpGenerator>();
    // Off by hand, so that a pursuer found running later was started by the launch.
    Paddle().GetComponent<Platform>()->SetActivePursuer(false);
    Frames(1);
    // A failed assertion in SetUp skips the test body, so the tests can rely on a registered
    // spawner that is off.
    ASSERT_TRUE(SceneValues::puGenerator);
    ASSERT_FALSE(spawnerOn());
  }

  // This and the helpers below look their objects up at every call and dereference them unchecked:
  // a ball with its control must be in the scene.
  Ball& ball() { return FirstBall(); }
  engine::GameObject& router() { return *ball().router.Get(); }
  engine::GameObject& arrow() { return *router().GetComponent<BallRouter>()->arrow.Get(); }
  bool touching() { return router().GetComponent<BallRouter>()->touching; }
  engine::Vec2 at() { return ball().gameObject().position().xy(); }
  bool spawnerOn() { return SceneValues::puGenerator->spawning(); }
  bool pursuerOn() { return Paddle().parent()->GetComponent<PlatformPointerPursuer>()->enabled(); }
  /// Degrees of the ball's direction of travel.
  float Heading() {
    // Straight up is 90 and the range is -180 to 180. A ball at rest gives 0, so a launch that did
    // not happen fails the tests for 45, 90 and 135.
    engine::Vec2 v = ball().rb->velocity();
    return std::atan2(v.y, v.x) * engine::kDegreesPerRadian;
  }
};

TEST_F(BallRouterTest, PressDragAndReleaseLaunchAlongTheArrow) {
  EXPECT_TRUE(ball().routerIndicator->activeSelf());
  EXPECT_FALSE(arrow().activeSelf());
  PointerDown(at());
  Frames(1);
  EXPECT_TRUE(touching());
  EXPECT_TRUE(arrow().activeSelf());
  EXPECT_FALSE(ball().routerIndicator->activeSelf());

  PointerMove(at() + engine::Vec2{1, 1});  // up and to the right: 45 degrees
  Frames(1);
  EXPECT_NEAR(arrow().rotation(), 45, 0.1f);
  PointerMove(at() + engine::Vec2{-1, -0.5f});  // below the arrow: it keeps its aim
  Frames(1);
  EXPECT_NEAR(arrow().rotation(), 45, 0.1f);

  // Let go at the low point, whose own direction would be about -153 degrees. A heading of 45
  // shows that the kept aim counts and not the place of the release.
  PointerUp(at() + engine::Vec2{-1, -0.5f});
  Frames(2);
  EXPECT_FALSE(router().activeSelf());
  EXPECT_NEAR(Heading(), 45, 0.5f);
  EXPECT_NEAR(ball().rb->velocity().Length(), 4, 0.01f);
  EXPECT_TRUE(pursuerOn());
  EXPECT_TRUE(spawnerOn());
}

TEST_F(BallRouterTest, ATapLaunchesStraightUp) {
  PointerDown(at());
  Frames(1);
  PointerUp(at());
  Frames(2);
  EXPECT_NEAR(Heading(), 90, 0.5f) << "the arrow's first direction";
}

TEST_F(BallRouterTest, ReleaseOverTheInterfaceKeepsAiming) {
  PointerDown(at());
  Frames(1);
  PointerMove({-2.5f, 4.6f});  // the header panel, up and to the left
  Frames(1);
  PointerUp({-2.5f, 4.6f});
  Frames(2);
  EXPECT_TRUE(router().activeSelf());
  EXPECT_TRUE(touching());
  EXPECT_TRUE(arrow().activeSelf());
  EXPECT_NEAR(ball().rb->velocity().Length(), 0, 1e-4) << "not launched";
  EXPECT_FALSE(pursuerOn());
  EXPECT_TRUE(spawnerOn()) << "the spawner is switched on all the same";

  PointerMove(at() + engine::Vec2{-1, 1});
  Frames(1);
  EXPECT_NEAR(arrow().rotation(), 135, 0.1f) << "the arrow still follows the pointer";
  // A press on the ball's own centre points nowhere, so the aim of 135 degrees survives this
  // second press and release.
  PointerDown(at());
  Frames(1);
  PointerUp(at());
  Frames(2);
  EXPECT_FALSE(router().activeSelf());
  EXPECT_NEAR(Heading(), 135, 0.5f) << "launched along the last aim";
}

TEST_F(BallRouterTest, PausedPressesAndReleasesDoNothing) {
  // Stops the clock directly, without TimeHandler. Frames still run, so the input is seen and has
  // to be ignored.
  engine_->time().timeScale = 0;
  PointerDown(at());
  Frames(1);
  EXPECT_FALSE(touching());
  EXPECT_FALSE(arrow().activeSelf());
  PointerUp(at());
  Frames(1);
  EXPECT_TRUE(router().activeSelf());
  EXPECT_FALSE(spawnerOn());
}

TEST_F(BallRouterTest, PausingDropsTheAim) {
  PointerDown(at());
  Frames(1);
  ASSERT_TRUE(touching());
  TimeHandler::PauseGame(*engine_);
  Frames(1);
  EXPECT_FALSE(touching()) << "the aim is dropped, not left half-done";
  EXPECT_FALSE(arrow().activeSelf());
  EXPECT_TRUE(ball().routerIndicator->activeSelf());
  // The release comes while paused. After the pause nothing is held, so the move below must not
  // bring the arrow back.
  PointerUp(at());  // let go during the pause
  Frames(1);
  TimeHandler::UnPauseGame(*engine_);
  PointerMove(at() + engine::Vec2{1, 1});
  Frames(2);
  EXPECT_TRUE(router().activeSelf()) << "not launched";
  EXPECT_FALSE(arrow().activeSelf()) << "the arrow does not follow a pointer that holds nothing";
  EXPECT_NEAR(ball().rb->velocity().Length(), 0, 1e-4);

  PointerDown(at());
  Frames(1);
  PointerUp(at());
  Frames(2);
  EXPECT_FALSE(router().activeSelf()) << "a fresh press and release launches";
}

TEST_F(BallRouterTest, KeysAimAndLaunch) {
  auto key = [&](const char* name, bool down) {
    input().Feed(down ? engine::InputEvent::KeyDown(name) : engine::InputEvent::KeyUp(name));
  };
  key("Space", true);
  Frames(1);
  EXPECT_TRUE(touching());
  EXPECT_TRUE(arrow().activeSelf());
  EXPECT_FALSE(ball().routerIndicator->activeSelf());
  // Half a second turns the arrow from 90 to 45. One frame is worth 1.5 degrees, which the
  // tolerance of 2 allows for.
  key("Right", true);  // clockwise, 90 degrees a second
  Seconds(0.5);
  key("Right", false);
  Frames(1);
  EXPECT_NEAR(arrow().rotation(), 45, 2);
  PointerMove(at() + engine::Vec2{-1, 1});  // the pointer does not steer a key aim
  Frames(1);
  EXPECT_NEAR(arrow().rotation(), 45, 2);
  // Two seconds at that rate would carry the arrow from 45 to 225 degrees, far past the limit.
  key("Left", true);  // held long: stops short of level
  Seconds(2);
  key("Left", false);
  Frames(1);
  EXPECT_NEAR(arrow().rotation(), BallRouter::kMaxKeyAngle, 0.01f);
  EXPECT_TRUE(router().activeSelf()) << "still aiming while the key is held";
  key("Space", false);
  Frames(2);
  EXPECT_FALSE(router().activeSelf());
  EXPECT_NEAR(Heading(), BallRouter::kMaxKeyAngle, 0.5f);
  EXPECT_TRUE(pursuerOn());
  EXPECT_TRUE(spawnerOn());
}

TEST_F(BallRouterTest, WorksWithoutASpawner) {
  // Empties the shared reference that a launch uses to switch the spawner on; the launch has to go
  // through without it.
  SceneValues::puGenerator.Reset();
  PointerDown(at());
  Frames(1);
  PointerUp(at());
  Frames(2);
  EXPECT_FALSE(router().activeSelf());
}

TEST_F(BallRouterTest, TwoFingersOnAPhoneDoNotAim) {
  router().GetComponent<BallRouter>()->isOnAndroid = true;
  engine_->device().SetTouchPlatform(true);
  // Both fingers go down before a frame runs, so the control first sees them together. The first
  // is on the ball and would start an aim by itself.
  input().Feed(engine::InputEvent::TouchDown(1, ToScreen(at())));
  input().Feed(engine::InputEvent::TouchDown(2, ToScreen({2, -4})));
  Frames(1);
  EXPECT_FALSE(touching());
  EXPECT_FALSE(arrow().activeSelf());
}

}  // namespace
}  // namespace brickfall
