/*
 * Drives the menu, a level, its pause window and its game over window by feeding input events, and
 * checks which button KeyboardFocus reports and whether the ring is shown. Input is fed first and
 * frames are run after it, because the reaction is read once the engine has processed the event.
 * The tests cover a screen of buttons, the switch between steering and picking a button, and
 * steering keys that are still held when a window opens.
 */
#include "common/keyboard_focus.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "menu/main_menu_ui.hpp"
#include "playfield/ball_router.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

/// The real scenes, used with the keys only.
class KeyboardFocusTest : public testing_support::PlayFieldFixture {
 protected:
  // Press and release land in separate frames, so a tap is seen as down and then up.
  void Tap(const char* key) {
    input().Feed(engine::InputEvent::KeyDown(key));
    Frames(1);
    input().Feed(engine::InputEvent::KeyUp(key));
    Frames(1);
  }
  KeyboardFocus& Focus() { return *engine_->scene().FindComponent<KeyboardFocus>(); }
  // An empty string stands for no focused button, which lets the tests compare names without a
  // null check.
  std::string Focused() {
    engine::Button* button = Focus().focused();
    return button ? button->gameObject().name() : "";
  }
  engine::GameObject& Ring() {
    return *engine_->scene().Find("keyboard-focus-ring")->FindChild("focus-ring");
  }
};

TEST_F(KeyboardFocusTest, TheMenuCanBeUsedWithArrowsTabAndEnter) {
  engine_->LoadSceneNow("MainMenu");
  Frames(2);
  EXPECT_EQ(Focused(), "") << "no ring before a key";
  EXPECT_FALSE(Ring().activeSelf());
  Tap("Tab");
  EXPECT_NE(Focused(), "") << "the first button in reading order";
  EXPECT_TRUE(Ring().activeSelf());
  // Four more tabs at most, so a focus order that misses the button fails at the assertion instead
  // of looping forever.
  for (int tab = 0; tab < 4 && Focused() != "play-button"; ++tab) Tap("Tab");
  ASSERT_EQ(Focused(), "play-button");
  // The ring is around the button.
  auto ring = Ring().GetComponent<engine::RectTransform>()->GetWorldCorners();
  auto button =
      Focus().focused()->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Corners 0 and 2 are opposite ones, so these comparisons need the ring to reach past the button
  // on the left and right and to be taller.
  EXPECT_LT(ring[0].x, button[0].x);
  EXPECT_GT(ring[2].x, button[2].x);
  EXPECT_GT(ring[2].y - ring[0].y, button[2].y - button[0].y);
  EXPECT_NEAR((ring[0].y + ring[2].y) / 2, (button[0].y + button[2].y) / 2, 8)
      << "the button bobs; the ring follows it";

  Tap("Return");
  Seconds(0.7);
  MainMenuUI& menu = *engine_->scene().FindComponent<MainMenuUI>();
  ASSERT_TRUE(menu.Seccion2->activeSelf()) << "Enter pressed the play button";
  // Down walks the pack list in reading order, Up walks back.
  Tap("Down");
  std::string first = Focused();
  Tap("Down");
  Tap("Down");
  std::string third = Focused();
  EXPECT_NE(first, third);
  // The focus is on the third stop, so two steps up lead back to the first.
  Tap("Up");
  Tap("Up");
  EXPECT_EQ(Focused(), first);

  input().Feed(engine::InputEvent::PointerMove({10, 10}));
  Frames(2);
  EXPECT_EQ(Focused(), "") << "the pointer takes over";
  EXPECT_FALSE(Ring().activeSelf());
}

TEST_F(KeyboardFocusTest, InPlayTheArrowsSteerAndPausedTheyPickAButton) {
  OpenLevel({BrickAt(-2.2f, 3.45f), BrickAt(2.2f, 3.45f)});
  Tap("Tab");
  EXPECT_EQ(Focused(), "") << "the keys play, they pick no button";
  Tap("P");
  ASSERT_TRUE(SceneValues::isGamePaused);
  Tap("Tab");
  EXPECT_EQ(Focused(), "resume-btn");
  Tap("Down");
  EXPECT_EQ(Focused(), "restart-level-btn");
  // Back from restart to resume, so that Return presses the right button.
  Tap("Up");
  Tap("Return");
  EXPECT_FALSE(SceneValues::isGamePaused) << "Enter pressed Resume";
  Frames(2);
  EXPECT_FALSE(FirstBall().router->GetComponent<BallRouter>()->touching)
      << "the Enter that resumed does not aim";
}

TEST_F(KeyboardFocusTest, SteeringKeysLeaveTheGameOverWindowsFocusAlone) {
  OpenLevel({BrickAt(-2.2f, 3.45f), BrickAt(2.2f, 3.45f)});
  // With no hearts left, the ball thrown here brings up the game over window, which the loop below
  // waits for during at most 150 frames.
  SceneValues::hearts = 0;
  Throw(FirstBall(), {1.5f, -4.2f}, -90);
  // Still steering when the window comes up: → held, with the keyboard's repeats, then ←.
  input().Feed(engine::InputEvent::KeyDown("Right"));
  for (int frame = 0; frame < 150 && !engine_->scene().FindWithTag("Popup"); ++frame) {
    Frames(1);
  }
  ASSERT_NE(engine_->scene().FindWithTag("Popup"), nullptr) << "the game is over";
  // KeyDown without a KeyUp in between is how a held key's repeats arrive; Right went down before
  // the window existed.
  for (int repeat = 0; repeat < 6; ++repeat) {
    input().Feed(engine::InputEvent::KeyDown("Right"));
    Frames(2);
  }
  input().Feed(engine::InputEvent::KeyUp("Right"));
  Tap("Left");
  Tap("D");
  EXPECT_EQ(Focused(), "") << "the paddle's keys pick no button";
  EXPECT_FALSE(Ring().activeSelf());
  Tap("Return");
  EXPECT_NE(engine_->scene().FindWithTag("Popup"), nullptr) << "and Enter presses nothing";
  EXPECT_EQ(engine_->activeSceneName(), "LevelRoom");

  // Tab and ↓ ↑ still move it.
  Tap("Down");
  EXPECT_EQ(Focused(), "continue-ad-btn");
  Tap("Tab");
  EXPECT_EQ(Focused(), "continue-menu-btn");
  // Even with a button focused, Right does not move the focus.
  Tap("Right");
  EXPECT_EQ(Focused(), "continue-menu-btn");
  Tap("Up");
  EXPECT_EQ(Focused(), "continue-ad-btn");
}

}  // namespace
}  // namespace brickfall
