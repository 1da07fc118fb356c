/*
 * Moves a focus ring over the buttons a player can reach and presses the focused one. Each update
 * hides the ring if the pointer has moved, handles one step or one confirm, checks the focused
 * button against a fresh list from Candidates, and lastly places the ring. The focus is a Ref that
 * is kept while the ring is hidden, so shown_ decides whether it counts. The ring has a canvas of
 * its own and is fitted to the button's screen corners.
 */
#include "common/keyboard_focus.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/canvas_order.hpp"
#include "common/game_keys.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace brickfall {

namespace {

constexpr engine::Color kRingColor{1, 0.84f, 0.2f, 1};
/// Rows closer than this count as one row when ordering buttons, screen pixels.
constexpr float kRowTolerance = 12;

// The walk goes on to the top of the hierarchy, so with nested canvases the outermost one wins.
engine::Canvas* RootCanvas(const engine::GameObject& object) {
  engine::Canvas* root = nullptr;
  for (const engine::GameObject* at = &object; at; at = at->parent()) {
    if (auto* canvas = at->GetComponent<engine::Canvas>()) root = canvas;
  }
  return root;
}

/// Whether every canvas above the button takes the pointer.
bool TakesPointer(const engine::GameObject& object) {
  for (const engine::GameObject* at = &object; at; at = at->parent()) {
    auto* canvas = at->GetComponent<engine::Canvas>();
    if (canvas && !canvas->receivesPointer) return false;
  }
  return true;
}

engine::ScrollRect* ListOf(const engine::GameObject& object) {
  return object.GetComponentInParent<engine::ScrollRect>();
}

/// The centre of a button on the screen, pixels from the bottom left.
engine::Vec2 Centre(const engine::Button& button) {
  auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return {};
  auto corners = rect->GetWorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void KeyboardFocus::OnCreated() {
  engine::GameObject& canvasObject = scene().CreateObject("keyboard-focus-ring");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.sortingOrder = CanvasOrder::kFocusRing;
  // The ring is drawn over the windows, so its canvas must let the pointer through to the button
  // beneath.
  canvas.receivesPointer = false;
  canvasObject.AddComponent<engine::RectTransform>();
  engine::GameObject& ring = scene().CreateObject("focus-ring", &canvasObject);
  // Anchors and pivot at the bottom left let PlaceRing use the button's lower left corner as the
  // position directly.
  AddRect(ring, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  // Four bars, so that the ring keeps its thickness around any shape of button.
  const engine::Vec2 sides[4][2] = {
      {{0, 1}, {1, 1}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& bar = scene().CreateObject("focus-ring-" + std::to_string(i), &ring);
    // The anchors stretch a bar along its side; the size adds 10 units to that length, 5 beyond
    // each end, which closes the corners.
    AddRect(bar, sides[i][0], sides[i][1], {0.5f, 0.5f}, {0, 0}, {kRingThickness, kRingThickness});
    AddImage(bar, {}, kRingColor);
  }
  ring.SetActive(false);
  ring_ = ring.ref();
}

std::vector<engine::Button*> KeyboardFocus::Candidates() const {
  std::vector<engine::Button*> buttons;
  int top = 0;
  const engine::Screen& screen = engine().screen();
  std::vector<engine::Button*> all;
  if (scope) {
    engine::GameObject* within = scope();
    if (!within) return buttons;
    all = within->GetComponentsInChildren<engine::Button>(false);
  } else {
    all = scene().FindComponents<engine::Button>();
  }
  for (engine::Button* button : all) {
    if (!button->isActiveAndEnabled() || !button->interactable) continue;
    const engine::GameObject& object = button->gameObject();
    engine::Canvas* canvas = RootCanvas(object);
    if (!canvas || !TakesPointer(object) || !object.GetComponent<engine::RectTransform>()) continue;
    // Out of the screen and not in a list that can scroll it in: out of reach.
    engine::Vec2 centre = Centre(*button);
    bool onScreen = centre.x >= 0 && centre.x <= float(screen.width) && centre.y >= 0 &&
                    centre.y <= float(screen.height);
    if (!onScreen && !ListOf(object)) continue;
    // Keeps only the highest sorting order met so far: with orders 0, 60, 0 the second button
    // clears the list and the third is skipped. While the list is empty, top has no meaning yet.
    if (buttons.empty() || canvas->sortingOrder > top) {
      if (!buttons.empty() && canvas->sortingOrder > top) buttons.clear();
      top = canvas->sortingOrder;
    } else if (canvas->sortingOrder < top) {
      continue;
    }
    buttons.push_back(button);
  }
  std::stable_sort(buttons.begin(), buttons.end(), [](engine::Button* a, engine::Button* b) {
    engine::Vec2 ca = Centre(*a), cb = Centre(*b);
    if (std::fabs(ca.y - cb.y) > kRowTolerance) return ca.y > cb.y;
    return ca.x < cb.x;
  });
  return buttons;
}

engine::Button* KeyboardFocus::focused() const {
  return shown_ ? focus_.Get() : nullptr;
}

void KeyboardFocus::Move(int step) {
  std::vector<engine::Button*> buttons = Candidates();
  // The old focus stays in place here; OnUpdate then hides the ring, because that button is not
  // among the candidates.
  if (buttons.empty()) return;
  auto at = std::find(buttons.begin(), buttons.end(), focus_.Get());
  int index;
  if (!shown_ || at == buttons.end()) {
    index = step > 0 ? 0 : int(buttons.size()) - 1;
  } else {
    // The size is added before the remainder so that stepping back from the first button wraps:
    // with five buttons, (0 - 1 + 5) % 5 is 4.
    index = (int(at - buttons.begin()) + step + int(buttons.size())) % int(buttons.size());
  }
  focus_ = buttons[std::size_t(index)]->ref<engine::Button>();
  ScrollIntoView(*buttons[std::size_t(index)]);
}

void KeyboardFocus::ScrollIntoView(engine::Button& button) {
  engine::ScrollRect* list = ListOf(button.gameObject());
  auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
  if (!list || !rect) return;
  engine::Rect item = rect->CanvasRect();
  engine::Rect view = list->ViewportRect();
  // An item top at 500 over a view top at 450 scrolls by -74, the 50 that stick out plus the
  // margin of 24. An item that sticks out at both ends is handled by its top.
  if (item.max().y > view.max().y) {
    list->ScrollBy(-(item.max().y - view.max().y) - kScrollMargin);
  } else if (item.min.y < view.min.y) {
    list->ScrollBy(view.min.y - item.min.y + kScrollMargin);
  }
}

void KeyboardFocus::PlaceRing() {
  engine::GameObject* ring = ring_.Get();
  if (!ring) return;
  engine::Button* button = focused();
  auto* target = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  auto* canvas = ring->GetComponentInParent<engine::Canvas>();
  if (!target || !canvas || !button->isActiveAndEnabled()) {
    ring->SetActive(false);
    return;
  }
  auto corners = target->GetWorldCorners();
  float scale = canvas->ScaleFactor();
  if (!(scale > 0)) return;
  auto* rect = ring->GetComponent<engine::RectTransform>();
  // The corners are in pixels and the ring in canvas units: at a scale of 0.5, a button from x 100
  // to 300 becomes 200 to 600, so the ring starts at 190 and is 420 wide.
  rect->anchoredPosition = corners[0] * (1 / scale) - engine::Vec2{kRingGap, kRingGap};
  rect->sizeDelta =
      (corners[2] - corners[0]) * (1 / scale) + engine::Vec2{2 * kRingGap, 2 * kRingGap};
  ring->SetActive(true);
}

void KeyboardFocus::OnUpdate() {
  auto* input = engine().GetSystem<engine::Input>();
  if (!input) return;
  if (shown_ && input->pointerPosition() != pointerAtShow_) shown_ = false;
  if (!scope || scope()) {
    int step = GameKeys::FocusNextPressed(*input, sideArrowsMoveFocus)       ? 1
               : GameKeys::FocusPreviousPressed(*input, sideArrowsMoveFocus) ? -1
                                                                             : 0;
    if (step != 0) {
      Move(step);
      // Noted only when the ring appears, and so before shown_ is set; later steps keep the first
      // position as the reference.
      if (!shown_) pointerAtShow_ = input->pointerPosition();
      shown_ = focus_.Get() != nullptr;
    } else if (engine::Button* button = focused(); button && GameKeys::ConfirmPressed(*input)) {
      if (button->interactable) button->Click();
    }
  } else {
    shown_ = false;
  }
  // A button that went away or out of reach takes the ring with it.
  if (shown_) {
    // Checked after the click, whose handler may have disabled the button or opened a window over
    // it.
    std::vector<engine::Button*> buttons = Candidates();
    if (std::find(buttons.begin(), buttons.end(), focus_.Get()) == buttons.end()) shown_ = false;
  }
  PlaceRing();
}

}  // namespace brickfall
