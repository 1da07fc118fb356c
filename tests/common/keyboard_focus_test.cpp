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
  void Tap(const char* key) {
    input().Feed(engine::InputEvent::KeyDown(key));
    Frames(1);
    input().Feed(engine::InputEvent::KeyUp(key));
    Frames(1);
  }
  KeyboardFocus& Focus() { return *engine_->scene().FindComponent<KeyboardFocus>(); }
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
  for (int tab = 0; tab < 4 && Focused() != "play-button"; ++tab) Tap("Tab");
  ASSERT_EQ(Focused(), "play-button");
  // The ring is around the button.
  auto ring = Ring().GetComponent<engine::RectTransform>()->GetWorldCorners();
  auto button =
      Focus().focused()->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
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
  Tap("Up");
  Tap("Return");
  EXPECT_FALSE(SceneValues::isGamePaused) << "Enter pressed Resume";
  Frames(2);
  EXPECT_FALSE(FirstBall().router->GetComponent<BallRouter>()->touching)
      << "the Enter that resumed does not aim";
}

}  // namespace
}  // namespace brickfall
