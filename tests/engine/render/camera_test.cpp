/*
 * Checks how an orthographic camera converts between world, screen and viewport points, and how
 * the main camera is found. The fixture puts a tagged camera at z = -10 and keeps the engine's own
 * screen size, which the expected numbers take to be 540 × 960. Screen points start at the bottom
 * left, and their z is the distance in front of the camera.
 */
#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.hpp"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    GameObject& object = engine.scene().CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.SetPosition({0, 0, -10});
    camera = &object.AddComponent<Camera>();
  }

  static void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
  }

  Engine engine;
  Camera* camera;
};

TEST_F(CameraTest, ViewIsFiveUnitsToTheTopAndWidthFollowsTheScreen) {
  EXPECT_EQ(Camera::Main(engine.scene()), camera);
  EXPECT_FLOAT_EQ(camera->HalfWidth(), 5 * 540.0f / 960.0f);
  // Half the width is 5 × 540 / 960 = 2.8125 units, and depth 10 from z = -10 lands on z = 0.
  ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {-2.8125f, -5, 0});
  ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), {2.8125f, 5, 0});
  ExpectNear(camera->ScreenToWorldPoint({270, 480, 10}), {0, 0, 0});
  ExpectNear(camera->ViewportToWorldPoint({1, 0.5f, 10}), {2.8125f, 0, 0});
  // The half width must follow a screen resized after the camera was made.
  engine.screen().width = 1080;
  engine.screen().height = 1080;
  EXPECT_FLOAT_EQ(camera->HalfWidth(), 5);
}

TEST_F(CameraTest, ConversionsRoundTrip) {
  camera->gameObject().SetPosition({1.5f, -2, -10});
  // Some of these lie outside the view, so the conversions must not clamp; the last is the
  // camera's own position, at depth 0.
  const Vec3 worldPoints[] = {{0, 0, 0}, {-2.8f, 4.9f, 1}, {3.2f, -7.1f, 0.5f}, {1.5f, -2, -10}};
  for (Vec3 world : worldPoints) {
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
  }
  const Vec3 screenPoints[] = {{0, 0, 10}, {540, 960, 10}, {123, 456, 3}};
  for (Vec3 screen : screenPoints) {
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen);
    ExpectNear(camera->ViewportToScreenPoint(camera->ScreenToViewportPoint(screen)), screen);
  }
  // The camera's centre is the middle of the screen.
  ExpectNear(camera->WorldToScreenPoint({1.5f, -2, 0}), {270, 480, 10});
}

TEST_F(CameraTest, EmptyScreenGivesFinitePoints) {
  // A zero size would turn a plain division by the width or height into infinity or NaN.
  engine.screen().width = 0;
  engine.screen().height = 0;
  Vec3 world = camera->ScreenToWorldPoint({10, 10, 10});
  Vec3 screen = camera->WorldToScreenPoint({1, 1, 0});
  for (float value : {world.x, world.y, screen.x, screen.y}) EXPECT_TRUE(std::isfinite(value));
}

TEST_F(CameraTest, NoMainCameraWithoutTheTag) {
  camera->gameObject().SetTag("Untagged");
  EXPECT_EQ(Camera::Main(engine.scene()), nullptr);
}

}  // namespace
}  // namespace engine
