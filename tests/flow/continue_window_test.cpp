/*
 * Opens the continue window after one, two and three game overs and checks which animation state
 * it reaches. The count goes into SceneValues before the window is created from its template, so
 * the window finds it whenever it first reads it. The animator then runs for 1.5 seconds before
 * its state and the panel's opacity are read.
 */
#include "flow/continue_window.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

class ContinueWindowTest : public testing_support::GameFixture {
 protected:
  ContinueWindowTest() {
    engine_->AddSystem(std::make_unique<engine::AnimationSystem>());
    RegisterContent();
  }
};

TEST_F(ContinueWindowTest, FromTheSecondGameOverOnTheWindowPlaysStateOne) {
  struct Case {
    int gameOver;
    int state;
    const char* shown;
  };
  const Case cases[] = {{1, 0, "show"}, {2, 1, "again"}, {3, 1, "again"}};
  for (const Case& c : cases) {
    SceneValues::gameOver = c.gameOver;
    engine::GameObject& window =
        engine_->scene().Instantiate(engine_->resources().Template("ui/continue-window"));
    Seconds(1.5);
    engine::Animator& animator = *window.GetComponent<ContinueWindow>()->anim.Get();
    EXPECT_EQ(animator.GetInteger("state"), c.state) << c.gameOver;
    EXPECT_EQ(animator.currentStateName(), c.shown) << c.gameOver;
    // Either way the window ends up in view with its buttons.
    engine::GameObject* panel = window.FindDescendant("continue-panel");
    EXPECT_NEAR(panel->GetComponent<engine::Image>()->color.a, 1, 1e-3) << c.gameOver;
    EXPECT_TRUE(window.FindDescendant("continue-menu-btn")->activeInHierarchy());
    // Each count needs a new window, so the old one goes before the next is created.
    engine_->scene().Destroy(window);
    Frames(1);
  }
}

}  // namespace
}  // namespace brickfall
