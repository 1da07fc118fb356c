/*
 * Holds a value between 0 and 1 and derives it from the pointer while dragged. DragTo ends in
 * SetValue, so a drag runs the handlers, which receive the clamped value.
 */
#include "engine/ui/scrollbar.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Scrollbar::SetValue(float value) {
  SetValueWithoutNotify(value);
  auto handlers = handlers_;  // a handler may add another
  for (auto& handler : handlers) handler(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
}

void Scrollbar::DragTo(Vec2 screenPoint) {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!rect || !canvas) return;
  Rect bar = rect->CanvasRect();
  float handle = bar.size.y * std::clamp(size, 0.0f, 1.0f);
  float travel = bar.size.y - handle;
  // A handle as long as the bar has nowhere to go, and the division below needs a travel above
  // zero.
  if (travel <= 0) return;
  float y = screenPoint.y / canvas->ScaleFactor();
  // For a bar 500 tall from y 100 with size 0.2, the handle is 100 and the travel 400, so y 350
  // gives (350 - 100 - 50) / 400 = 0.5.
  SetValue((y - bar.min.y - handle * 0.5f) / travel);
}

}  // namespace engine
