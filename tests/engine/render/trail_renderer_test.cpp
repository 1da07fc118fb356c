/*
 * Moves a ball along the x axis one drawn frame at a time, then reads rendered pixels to check the
 * trail's taper, its ageing and its clearing.
 */
#include "engine/render/trail_renderer.hpp"

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace render_test {
namespace {

using TrailRendererTest = RenderFixture;

TEST_F(TrailRendererTest, RecordsTheObjectsPathAndDrawsATaperedRibbon) {
  engine::GameObject& ball = scene().CreateObject("ball");
  ball.SetPosition({-2, 0, 0});
  auto& trail = ball.AddComponent<engine::TrailRenderer>();
  trail.time = 1;
  trail.startWidth = 0.4f;
  trail.endWidth = 0;
  trail.startColor = {1, 1, 1, 1};
  trail.endColor = {1, 1, 1, 1};
  for (int i = 0; i < 30; ++i) {
    ball.SetPosition({-2 + i * 0.1f, 0, 0});
    Draw();
  }
  ASSERT_GE(trail.points().size(), 20u);
  // The last step has i = 29, which puts the head at -2 + 29 * 0.1 = 0.9.
  EXPECT_NEAR(trail.points().back().position.x, 0.9f, 1e-5f);
  // Wide near the head, narrowing toward the tail.
  EXPECT_EQ(WorldPixel({0.7f, 0.15f}), (Rgb{255, 255, 255}));
  EXPECT_EQ(WorldPixel({-1.7f, 0.15f}), kBackground);
  EXPECT_EQ(WorldPixel({-1.7f, 0}), (Rgb{255, 255, 255}));
  // Half of startWidth is 0.2, so a height of 0.15 lies inside the wide end and 0.3 outside it.
  EXPECT_EQ(WorldPixel({0.7f, 0.3f}), kBackground);

  // Points older than `time` are gone, and Clear forgets the rest.
  for (int i = 0; i < 70; ++i) Draw();
  EXPECT_LE(trail.points().size(), 1u);
  trail.Clear();
  EXPECT_TRUE(trail.points().empty());
  trail.widthMultiplier = 0;
  ball.SetPosition({0, 2, 0});
  Draw();
  ball.SetPosition({0, 3, 0});
  Draw();
  EXPECT_EQ(WorldPixel({0, 2.5f}), kBackground);
}

}  // namespace
}  // namespace render_test
