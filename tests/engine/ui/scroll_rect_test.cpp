#include "engine/ui/scroll_rect.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/ui_raycaster.hpp"
#include "engine/ui_fixture.hpp"

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::RectTransform;
using engine::Vec2;

/// A list viewport from y 1000 to 1600 (canvas units = pixels here) holding a content of a
/// given height whose top is anchored to the viewport's top.
struct ListFixture : enginetest::UiFixture {
  GameObject* viewport = nullptr;
  RectTransform* content = nullptr;
  engine::ScrollRect* list = nullptr;
  engine::Scrollbar* bar = nullptr;

  static constexpr float kViewTop = 1600;
  static constexpr float kViewBottom = 1000;

  explicit ListFixture(float contentHeight) {
    GameObject& canvas = MakeCanvas();
    viewport = &MakeBox(canvas, {100, kViewBottom}, {400, kViewTop - kViewBottom}, "viewport");
    list = &viewport->AddComponent<engine::ScrollRect>();
    GameObject& moving = scene().CreateObject("content", viewport);
    content = &moving.AddComponent<RectTransform>();
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    content->sizeDelta = {400, contentHeight};
    list->content = content->ref<RectTransform>();
    GameObject& barObject = MakeBox(canvas, {520, kViewBottom}, {40, 600}, "scrollbar");
    bar = &barObject.AddComponent<engine::Scrollbar>();
    list->SetVerticalScrollbar(*bar);
  }

  float top() const { return content->CanvasRect().max().y; }
  float bottom() const { return content->CanvasRect().min.y; }
};

TEST(ScrollRect, ClampsTheContentWhereverCodePutsIt) {
  struct Case {
    float height;
    float placedAt;  // anchored y set by code before the frame
    float top;       // expected top after the frame
  };
  const std::vector<Case> cases = {
      {300, -99999, 1600},  // shorter than the viewport: always at the top
      {300, 250, 1600},     {300, 99999, 1600},
      {1500, -99999, 1600},  // longer: the top never comes below the viewport's top
      {1500, 250, 1850},     // in range: left alone
      {1500, 99999, 2500},   // and the bottom never rises above the viewport's bottom
  };
  for (const Case& c : cases) {
    ListFixture ui(c.height);
    ui.Frame();
    ui.content->anchoredPosition.y = c.placedAt;
    ui.Frame();
    EXPECT_FLOAT_EQ(ui.top(), c.top) << c.height << " placed at " << c.placedAt;
  }
}

TEST(ScrollRect, TheScrollBarMovesTheContentAndFollowsIt) {
  ListFixture ui(1500);
  ui.bar->SetValue(0);
  EXPECT_FLOAT_EQ(ui.bottom(), ListFixture::kViewBottom);
  ui.bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(ui.top(), 1600 + 0.5f * 900);
  EXPECT_FLOAT_EQ(ui.list->verticalNormalizedPosition(), 0.5f);
  ui.bar->SetValue(1);
  EXPECT_FLOAT_EQ(ui.top(), ListFixture::kViewTop);

  ui.list->ScrollBy(90);
  EXPECT_FLOAT_EQ(ui.bar->value(), 0.9f);
  EXPECT_FLOAT_EQ(ui.bar->size, 600.0f / 1500);

  // A list shorter than its viewport stays at the top whatever the bar says.
  ListFixture shorter(300);
  shorter.bar->SetValue(0);
  EXPECT_FLOAT_EQ(shorter.top(), ListFixture::kViewTop);
  EXPECT_FLOAT_EQ(shorter.bar->value(), 1);
}

TEST(ScrollRect, DraggingScrollsAndCancelsTheClickOfTheButtonPressed) {
  ListFixture ui(1500);
  GameObject& item = ui.MakeBox(ui.content->gameObject(), {0, 1300}, {400, 200}, "item");
  auto& button = item.AddComponent<engine::Button>();
  int clicks = 0;
  button.AddClickHandler([&] { ++clicks; });

  ui.Down({300, 1450});
  ui.Frame();
  EXPECT_TRUE(button.pressed);
  ui.MoveTo({300, 1550});
  ui.Frame();
  EXPECT_FALSE(button.pressed);
  ui.MoveTo({300, 1650});
  ui.Up({300, 1650});
  ui.Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(ui.top(), 1800);

  // A press that stays within the drag threshold is still a click.
  ui.bar->SetValue(1);
  ui.PressRelease({300, 1450}, {300, 1455});
  EXPECT_EQ(clicks, 1);
}

TEST(ScrollRect, TheWheelScrollsTheListUnderThePointer) {
  ListFixture ui(1500);
  ui.MoveTo({300, 1300});
  ui.Feed(InputEvent::Wheel(-2));
  ui.Frame();
  EXPECT_FLOAT_EQ(ui.top(), 1600 + 2 * ui.list->scrollSensitivity);
  ui.Feed(InputEvent::Wheel(5));
  ui.Frame();
  EXPECT_FLOAT_EQ(ui.top(), ListFixture::kViewTop);
}

TEST(ScrollRect, ItemsOutsideTheViewportAreHiddenFromThePointer) {
  ListFixture ui(1500);
  GameObject& last = ui.MakeBox(ui.content->gameObject(), {0, 0}, {400, 100}, "last");
  auto* rect = last.GetComponent<RectTransform>();
  Vec2 at{300, 150};  // on the last item, below the viewport
  EXPECT_EQ(engine::UIRaycaster::Raycast(ui.scene(), at), nullptr);
  EXPECT_FALSE(ui.list->IsVisible(*rect));

  ui.list->SetVerticalNormalizedPosition(0);
  Vec2 shown = rect->CanvasRect().center();
  EXPECT_EQ(engine::UIRaycaster::Raycast(ui.scene(), shown), &last);
  EXPECT_TRUE(ui.list->IsVisible(*rect));
}

TEST(Scrollbar, DraggingTheHandleSetsTheValue) {
  ListFixture ui(1500);
  // The bar runs from 1000 to 1600 with a handle of 0.4 × 600 = 240: its centre travels 1120
  // to 1480.
  ui.Down({540, 1480});
  ui.Frame();
  EXPECT_FLOAT_EQ(ui.bar->value(), 1);
  ui.MoveTo({540, 1300});
  ui.Frame();
  EXPECT_FLOAT_EQ(ui.bar->value(), 0.5f);
  EXPECT_FLOAT_EQ(ui.list->verticalNormalizedPosition(), 0.5f);
  ui.MoveTo({540, 0});
  ui.Up({540, 0});
  ui.Frame();
  EXPECT_FLOAT_EQ(ui.bar->value(), 0);
}

}  // namespace
