/*
 * Checks that pressing Escape or the Android back key is answered from the stack in
 * SceneValues::AndroidGoBackActions. The tests push callables whose bool result says whether there
 * was something to run, feed key events through a real input system, then look at counters, the
 * log and the size of the stack.
 */
#include "common/android_go_back_button.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

class AndroidGoBackButtonTest : public testing_support::GameFixture {
 protected:
  AndroidGoBackButtonTest() {
    input_ = &engine_->AddSystem(std::make_unique<engine::Input>(*engine_));
    engine_->scene().CreateObject("back").AddComponent<AndroidGoBackButton>();
    Frames(1);
  }
  // Key down and key up get a frame each, so two presses in a row arrive as two separate presses.
  void Press(const char* key) {
    input_->Feed(engine::InputEvent::KeyDown(key));
    Frames(1);
    input_->Feed(engine::InputEvent::KeyUp(key));
    Frames(1);
  }
  int Unfound() { return engine_->log().Count(AndroidGoBackButton::kNothingToRun); }

  engine::Input* input_ = nullptr;
};

TEST_F(AndroidGoBackButtonTest, RunsTheTopActionWithoutRemovingIt) {
  int first = 0, second = 0;
  SceneValues::AndroidGoBackActions.push_back([&] { return ++first > 0; });
  SceneValues::AndroidGoBackActions.push_back([&] { return ++second > 0; });
  Press(engine::Input::kEscapeKey);
  Press(engine::Input::kAndroidBackKey);
  EXPECT_EQ(first, 0);
  // One press of each key reaches the last entry pushed, so it has run twice and the one below it
  // not at all.
  EXPECT_EQ(second, 2);
  EXPECT_EQ(SceneValues::AndroidGoBackActions.size(), 2u);
  EXPECT_EQ(Unfound(), 0);
}

TEST_F(AndroidGoBackButtonTest, NothingToRunIsLoggedAndChangesNothing) {
  Press(engine::Input::kEscapeKey);
  EXPECT_EQ(Unfound(), 1) << "empty stack";
  SceneValues::AndroidGoBackActions.push_back({});
  Press(engine::Input::kEscapeKey);
  EXPECT_EQ(Unfound(), 2) << "an entry that is no action";
  SceneValues::AndroidGoBackActions.push_back([] { return false; });
  Press(engine::Input::kEscapeKey);
  EXPECT_EQ(Unfound(), 3) << "the control it clicks is gone";
  // Neither the empty entry nor the one that returned false is popped.
  EXPECT_EQ(SceneValues::AndroidGoBackActions.size(), 2u);
}

}  // namespace
}  // namespace brickfall
