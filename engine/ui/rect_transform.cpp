/*
 * Turns anchors, pivot and offsets into rectangles. CanvasRect climbs to the nearest ancestor with
 * a canvas or a layout, takes that one's rectangle, and lets RectIn place this one inside it.
 * Nothing is cached, so a change to an ancestor shows at the next call, at the price of a new
 * climb.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

Rect RectTransform::CanvasRect() const {
  // The canvas itself covers the screen; others lie in the rectangle of their nearest parent
  // that has one.
  if (const Canvas* own = gameObject().GetComponent<Canvas>()) return own->CanvasRect();
  Rect parentRect;
  for (const GameObject* at = gameObject().parent(); at; at = at->parent()) {
    if (const Canvas* canvas = at->GetComponent<Canvas>()) {
      parentRect = canvas->CanvasRect();
      break;
    }
    if (const RectTransform* rect = at->GetComponent<RectTransform>()) {
      parentRect = rect->CanvasRect();
      break;
    }
  }

  return RectIn(parentRect);
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  Vec2 anchorLow =
      parentRect.min + Vec2{anchorMin.x * parentRect.size.x, anchorMin.y * parentRect.size.y};
  Vec2 anchorHigh =
      parentRect.min + Vec2{anchorMax.x * parentRect.size.x, anchorMax.y * parentRect.size.y};
  Vec2 span = anchorHigh - anchorLow;
  // With a parent 1000 wide from 0, anchors 0.25 and 0.75, pivot 0.5 and sizeDelta -100, the span
  // is 500, the size 400, the reference 500 and the left edge 300.
  Vec2 size = span + sizeDelta;
  Vec2 reference = anchorLow + Vec2{span.x * pivot.x, span.y * pivot.y};
  Vec2 pivotPoint = reference + anchoredPosition;
  return {pivotPoint - Vec2{size.x * pivot.x, size.y * pivot.y}, size};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  Rect rect = CanvasRect();
  float scale = 1;
  for (const GameObject* at = &gameObject(); at; at = at->parent()) {
    if (const Canvas* canvas = at->GetComponent<Canvas>()) {
      scale = canvas->ScaleFactor();
      break;
    }
  }
  Vec2 low = rect.min * scale;
  Vec2 high = rect.max() * scale;
  return {Vec2{low.x, low.y}, Vec2{low.x, high.y}, Vec2{high.x, high.y}, Vec2{high.x, low.y}};
}

void RectTransform::SetSize(Vec2 size) {
  Rect rect = CanvasRect();
  // The size is span plus sizeDelta, so adding the missing difference leaves the anchors alone:
  // going from 400 to 600 turns -100 into 100.
  sizeDelta = sizeDelta + (size - rect.size);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

}  // namespace engine
