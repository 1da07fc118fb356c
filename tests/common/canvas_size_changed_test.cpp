/*
 * Checks what a change of screen size does in the play scene: the side walls follow the screen
 * edges and the two corner bricks keep their fraction of the width. Resize writes the new size to
 * the engine's screen and runs one frame, in which the scene has to react. Expected positions are
 * computed through the main camera after the resize.
 */
#include "common/canvas_size_changed.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "level/level_file.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

/// The play scene on an odd-numbered level, which has its two corner bricks.
class CanvasSizeChangedTest : public testing_support::PlayFieldFixture {
 protected:
  // The level bytes and the selected id are set before the scene loads. The corner bricks may take
  // some frames to appear, so the loop waits for both, up to 600 frames.
  void OpenOddLevel() {
    engine_->resources().AddBytes("levels/a001", WriteLevelFile({BrickAt(0, 2)}));
    SceneValues::selectedLevelID = "a001";
    engine_->LoadSceneNow("LevelRoom");
    for (int frame = 0; frame < 600 && Corners().size() < 2; ++frame) Frames(1);
    ASSERT_EQ(Corners().size(), 2u);
    Frames(2);
  }
  std::vector<engine::GameObject*> Corners() {
    return engine_->scene().FindAllWithTag("CornerBrick");
  }
  float X(const char* name) { return engine_->scene().Find(name)->position().x; }
  /// The world x of viewport x `fraction` on the current screen.
  float ViewportX(float fraction) {
    return engine::Camera::Main(engine_->scene())->ViewportToWorldPoint({fraction, 0, 0}).x;
  }
  void Resize(int width, int height) {
    engine_->screen().width = width;
    engine_->screen().height = height;
    Frames(1);
  }
  // The order is that of the tag search, so callers use min and max to tell left from right.
  std::vector<float> CornerXs() {
    std::vector<float> xs;
    for (engine::GameObject* corner : Corners()) xs.push_back(corner->position().x);
    return xs;
  }
};

TEST_F(CanvasSizeChangedTest, TheCanvasSetsSixtyFramesPerSecond) {
  // Starting from 30 shows that the 60 comes from opening the scene.
  engine_->screen().targetFrameRate = 30;
  OpenOddLevel();
  EXPECT_EQ(engine_->screen().targetFrameRate, 60);
}

TEST_F(CanvasSizeChangedTest, AResizeMovesTheWallsAndRepinsTheCornerBricks) {
  OpenOddLevel();
  const float oldRight = X("right-bound");
  Resize(720, 960);
  // Each wall's position lies half a world unit outside its screen edge.
  EXPECT_NEAR(X("left-bound"), ViewportX(0) - 0.5f, 1e-4f);
  EXPECT_NEAR(X("right-bound"), ViewportX(1) + 0.5f, 1e-4f);
  // Guards against a resize that changes nothing, which the two checks above could pass.
  EXPECT_GT(X("right-bound"), oldRight + 0.5f);
  std::vector<float> xs = CornerXs();
  EXPECT_NEAR(std::min(xs[0], xs[1]), ViewportX(0.04f), 1e-4f);
  EXPECT_NEAR(std::max(xs[0], xs[1]), ViewportX(0.96f), 1e-4f);
}

TEST_F(CanvasSizeChangedTest, WithoutAMainCameraOnlyTheCornerBricksMove) {
  OpenOddLevel();
  // Clears only the component's own reference. The camera stays in the scene, so ViewportX can
  // still work out where the bricks belong.
  engine_->scene().Find("ui")->GetComponent<CanvasSizeChanged>()->mainCamera.Reset();
  const float left = X("left-bound"), right = X("right-bound");
  Resize(720, 960);
  EXPECT_FLOAT_EQ(X("left-bound"), left);
  EXPECT_FLOAT_EQ(X("right-bound"), right);
  std::vector<float> xs = CornerXs();
  EXPECT_NEAR(std::max(xs[0], xs[1]), ViewportX(0.96f), 1e-4f);
}

}  // namespace
}  // namespace brickfall
