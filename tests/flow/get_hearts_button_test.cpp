/*
 * Checks that game data loaded without an earlier save gives one heart, which the button shows on
 * its label after a frame.
 */
#include "flow/get_hearts_button.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

using GetHeartsButtonTest = testing_support::GameFixture;

TEST_F(GetHeartsButtonTest, AFreshSaveShowsOneHeart) {
  // Loaded before the button is created, so the label can show it.
  SceneValues::LoadGameDataValues(*engine_);
  engine::GameObject& button = engine_->scene().CreateObject("get-hearts-btn");
  auto& label = button.AddComponent<engine::TextLabel>();
  button.AddComponent<GetHeartsButton>().numberOfHearts = label.ref<engine::TextLabel>();
  Frames(1);
  EXPECT_EQ(label.text, "x1");
}

}  // namespace
}  // namespace brickfall
