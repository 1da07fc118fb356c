/*
 * Checks that the Android back key closes the hearts dialog by running the action on
 * SceneValues::AndroidGoBackActions. Opening the dialog puts one action on that list, and closing
 * it through its button takes the action off again. If the dialog goes in another way, the action
 * stays behind and each press logs that there was nothing to run.
 */
#include <gtest/gtest.h>

#include "common/android_go_back_button.hpp"
#include "common/buttons_clicks.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "flow/play_hud.hpp"
#include "menu/menu_templates.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

/// A scene with the back key's component and the button handlers, for the dialogs' back actions.
class BackKeyDialogTest : public testing_support::GameFixture {
 protected:
  BackKeyDialogTest() {
    input_ = &engine_->AddSystem(std::make_unique<engine::Input>(*engine_));
    RegisterContent();
    engine_->scene().CreateObject("buttons-clicks").AddComponent<ButtonsClicks>().heartsDialog = {
        kHeartsDialog, kHeartsDialogClose};
    SetUpButtonsClicks(engine_->scene());
    engine_->scene().CreateObject("back").AddComponent<AndroidGoBackButton>();
    Frames(1);
  }
  // Down and up get a frame each, so two calls in a row count as two presses.
  void PressBack() {
    input_->Feed(engine::InputEvent::KeyDown(engine::Input::kAndroidBackKey));
    Frames(1);
    input_->Feed(engine::InputEvent::KeyUp(engine::Input::kAndroidBackKey));
    Frames(1);
  }
  int NothingToRun() const { return engine_->log().Count(AndroidGoBackButton::kNothingToRun); }
  engine::GameObject* Dialog() const { return engine_->scene().Find(kHeartsDialog); }

  engine::Input* input_ = nullptr;
};

TEST_F(BackKeyDialogTest, TheBackKeyClosesTheHeartsDialogThroughItsCloseButton) {
  ButtonsClicks::Find(*engine_)->InstantiateGetHeartsDialog();
  ASSERT_NE(Dialog(), nullptr);
  ASSERT_EQ(SceneValues::AndroidGoBackActions.size(), 1u);
  PressBack();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(SceneValues::AndroidGoBackActions.empty());
  EXPECT_EQ(NothingToRun(), 0);
}

TEST_F(BackKeyDialogTest, AStaleActionStaysOnTopAndLogsOnEveryPress) {
  ButtonsClicks::Find(*engine_)->InstantiateGetHeartsDialog();
  // Destroying the object skips the close button, and with it the step that removes the action.
  // Both presses below therefore find the same entry: two log lines, and the list still holds one.
  engine_->scene().Destroy(*Dialog());  // gone without its close button
  Frames(1);
  PressBack();
  PressBack();
  EXPECT_EQ(NothingToRun(), 2);
  EXPECT_EQ(SceneValues::AndroidGoBackActions.size(), 1u);
}

}  // namespace
}  // namespace brickfall
