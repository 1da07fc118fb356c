/*
 * Runs the components that move, turn and scale objects by themselves, on a bare engine without
 * the play field. The tests add a component to a fresh object, set its fields before the first
 * frame, run frames of 1/60 s and compare the transform with a value worked out by hand.
 * MovingLoop wraps at -4 and 4 while the scene has no main camera; with one it wraps at the edges
 * of the view.
 */
#include "playfield/motion_family.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "playfield/moving_loop.hpp"

namespace brickfall {
namespace {

class MotionTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(1.0 / 60);
  }
  engine::GameObject& Make() { return engine_.scene().CreateObject("moving"); }

  engine::Engine engine_;
};

TEST_F(MotionTest, MovingLoopWrapsInTheFrameItPassesTheLimit) {
  engine::GameObject& brick = Make();
  brick.SetPosition({3.95f, 1.5f, 1});
  auto& loop = brick.AddComponent<MovingLoop>();
  loop.goRight = true;
  loop.speed = 6;  // 0.1 units a frame
  Frames(1);       // the first frame starts and updates it
  // 3.95 + 0.1 passes 4, and the brick lands on -4 exactly: the 0.05 overshoot is dropped, not
  // carried over.
  EXPECT_FLOAT_EQ(brick.position().x, -4);
  EXPECT_FLOAT_EQ(brick.position().y, 1.5f);
  Frames(1);
  EXPECT_NEAR(brick.position().x, -3.9f, 1e-5);
}

TEST_F(MotionTest, MovingLoopLeftWrapsToTheRight) {
  engine::GameObject& brick = Make();
  brick.SetPosition({-3.95f, 0, 1});
  brick.AddComponent<MovingLoop>().speed = 6;
  Frames(1);
  EXPECT_FLOAT_EQ(brick.position().x, 4);
}

TEST_F(MotionTest, MovingLoopWrapsAtTheFieldsEdgesWhateverTheWidth) {
  // Screen width in pixels, and the field's half width it gives under a 10-unit-high view.
  const std::pair<int, float> cases[] = {{540, 2.8125f}, {360, 2.8125f}, {720, 3.75f}};
  for (auto [width, half] : cases) {
    SCOPED_TRACE(width);
    engine_.screen().width = width;
    // Half the width is 5 * width / height: 540 x 960 and 360 x 640 both give 2.8125, 720 x 960
    // gives 3.75.
    engine_.screen().height = width == 360 ? 640 : 960;
    engine::GameObject& camera = engine_.scene().CreateObject("camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    engine::GameObject& brick = Make();
    brick.SetPosition({half - 0.05f, 1.5f, 1});
    auto& loop = brick.AddComponent<MovingLoop>();
    loop.goRight = true;
    loop.speed = 6;
    Frames(1);
    EXPECT_NEAR(brick.position().x, -half, 1e-4);
    loop.goRight = false;
    brick.SetPosition({-half + 0.05f, 1.5f, 1});
    Frames(1);
    EXPECT_NEAR(brick.position().x, half, 1e-4);
    // Both go before the next case, which must find its own camera as the main one.
    engine_.scene().Destroy(camera);
    engine_.scene().Destroy(brick);
    Frames(1);
  }
}

TEST_F(MotionTest, RotationClockwiseTurnsNegative) {
  engine::GameObject& object = Make();
  auto& rotation = object.AddComponent<Rotation>();
  rotation.clockwise = true;
  rotation.rotationSpeed = 90;
  rotation.cycleSecond = 1;  // a tick a frame: 90 degrees a second
  Frames(61);
  // One tick turns 90 / 60 = 1.5 degrees, so the tolerance allows two ticks more or fewer.
  EXPECT_NEAR(object.localRotation(), -90, 3);
}

TEST_F(MotionTest, ScaleBelowItsLowerEndPausesThenGrows) {
  engine::GameObject& object = Make();
  auto& scale = object.AddComponent<Scale>();
  scale.minScale = 1.5f;  // starts below the lower end
  scale.maxScale = 2;
  scale.cycleDelaySeconds = 0.5f;
  scale.cycleSecond = 1;
  Frames(2);  // start, start delay over
  EXPECT_FLOAT_EQ(object.localScale().x, 1);
  Frames(20);
  EXPECT_FLOAT_EQ(object.localScale().x, 1) << "pausing at the lower end";
  // The pause of 0.5 s is 30 frames: 22 have run by now, 42 after these.
  Frames(20);
  EXPECT_GT(object.localScale().x, 1);
}

TEST_F(MotionTest, TranslationMovesLeftFirstAtOneUnitPerSecond) {
  engine::GameObject& object = Make();
  auto& translation = object.AddComponent<Translation>();
  translation.distance = 5;
  translation.cycleSecond = 6;  // steps of 0.1 unit every 0.1 s
  Frames(61);
  // Ten steps of 0.1 make 1 unit; the tolerance allows one step more or fewer.
  EXPECT_NEAR(object.position().x, -1, 0.11);
}

TEST_F(MotionTest, SlowMotionSlowsTheFamilyTwentyTimes) {
  engine::GameObject& object = Make();
  object.SetPosition({0, 0, 1});  // bricks stand at depth 1
  object.AddComponent<MovingLoop>().speed = 1;
  engine_.time().timeScale = 0.05f;
  Frames(60);
  // 60 frames at scale 0.05 are 0.05 s of game time, at 1 unit a second.
  EXPECT_NEAR(object.position().x, -0.05f, 1e-4);
}

}  // namespace
}  // namespace brickfall
