/*
 * Scrolls by changing the content's anchoredPosition.y, after measuring content and viewport in
 * canvas units. Drag and Wheel go through ScrollBy, and each method that moves the content ends in
 * Clamp, which brings it back in range and then updates the linked bar. The bar's handler calls
 * SetVerticalNormalizedPosition in turn, so Clamp must write the bar's value without notifying, or
 * the two would call each other endlessly.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/scrollbar.hpp"

namespace engine {

namespace {

/// How far the content may sit above the position with its top at the viewport's top.
float Overflow(const Rect& content, const Rect& view) {
  return std::max(0.0f, content.size.y - view.size.y);
}

}  // namespace

const RectTransform* ScrollRect::ViewportTransform() const {
  if (const RectTransform* own = viewport.Get()) return own;
  return gameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewportRect() const {
  const RectTransform* view = ViewportTransform();
  return view ? view->CanvasRect() : Rect{};
}

float ScrollRect::ScaleFactor() const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

void ScrollRect::SetVerticalScrollbar(Scrollbar& scrollbar) {
  if (scrollbar_.Is(&scrollbar)) return;
  scrollbar_ = scrollbar.ref<Scrollbar>();
  Ref<Scrollbar> bar = scrollbar_;
  // The bar keeps this handler after the link changes, so the list is held as a Ref and tested on
  // each call.
  scrollbar.AddValueChangedHandler([self = ref<ScrollRect>(), bar](float value) {
    ScrollRect* list = self.Get();
    // A list linked to another bar since then no longer follows this one.
    if (list && list->scrollbar_.Get() == bar.Get()) list->SetVerticalNormalizedPosition(value);
  });
  Clamp();
}

float ScrollRect::verticalNormalizedPosition() const {
  const RectTransform* moving = content.Get();
  if (!moving) return 1;
  Rect list = moving->CanvasRect();
  Rect view = ViewportRect();
  float overflow = Overflow(list, view);
  if (overflow <= 0) return 1;
  // Content 1000 tall in a viewport of 400 overflows by 600; with its top 150 above the viewport's
  // top the position is 1 - 150 / 600 = 0.75.
  return std::clamp(1 - (list.max().y - view.max().y) / overflow, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  RectTransform* moving = content.Get();
  if (!moving) return;
  Rect list = moving->CanvasRect();
  Rect view = ViewportRect();
  float top = view.max().y + (1 - std::clamp(position, 0.0f, 1.0f)) * Overflow(list, view);
  // Shifting anchoredPosition moves the rectangle by the same amount, so the distance from the
  // present top to the wanted one is enough.
  moving->anchoredPosition.y += top - list.max().y;
  Clamp();
}

void ScrollRect::ScrollBy(float canvasUnits) {
  RectTransform* moving = content.Get();
  if (!moving) return;
  moving->anchoredPosition.y += canvasUnits;
  Clamp();
}

void ScrollRect::Clamp() {
  RectTransform* moving = content.Get();
  if (!moving) return;
  Rect list = moving->CanvasRect();
  Rect view = ViewportRect();
  float overflow = Overflow(list, view);
  float top = list.max().y;
  // The lower bound puts the tops level, the upper one the bottoms. For short content the overflow
  // is 0, both bounds meet and the content is held at the top.
  float clamped = std::clamp(top, view.max().y, view.max().y + overflow);
  if (clamped != top) moving->anchoredPosition.y += clamped - top;
  if (Scrollbar* bar = scrollbar_.Get()) {
    bar->size = list.size.y > 0 && overflow > 0 ? view.size.y / list.size.y : 1.0f;
    // Read after the shift above, so the bar gets the clamped position.
    bar->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

bool ScrollRect::IsVisible(const RectTransform& item) const {
  Rect rect = item.CanvasRect();
  Rect view = ViewportRect();
  // Rectangles that only touch at an edge count as visible.
  return rect.min.x <= view.max().x && rect.max().x >= view.min.x && rect.min.y <= view.max().y &&
         rect.max().y >= view.min.y;
}

void ScrollRect::Drag(Vec2 screenDelta) {
  ScrollBy(screenDelta.y / ScaleFactor());
}

void ScrollRect::Wheel(float notches) {
  ScrollBy(-notches * scrollSensitivity);
}

}  // namespace engine
