/*
 * Turns a scroll bar's value and size into the handle's place and length on each update, and
 * switches the images off when nothing scrolls.
 */
#include "menu/scrollbar_handle.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scrollbar.hpp"

namespace brickfall {

void ScrollbarHandle::OnUpdate() {
  const auto* bar = gameObject().GetComponent<engine::Scrollbar>();
  const auto* area = gameObject().GetComponent<engine::RectTransform>();
  engine::RectTransform* moving = handle.Get();
  if (!bar || !area || !moving) return;
  float share = std::clamp(bar->size, 0.0f, 1.0f);
  bool scrolls = share < 0.999f;
  for (auto* image : gameObject().GetComponentsInChildren<engine::Image>(true)) {
    image->SetEnabled(scrolls);
  }
  float length = area->CanvasRect().size.y;
  // With a length of 1000, size 0.25 and value 0.5, the handle is 250 long, the travel 750 and the
  // handle's top 375 down; value 1 is the top.
  float handleLength = std::max(length * share, 60.0f);
  float travel = std::max(0.0f, length - handleLength);
  moving->anchorMin = {0, 1};
  moving->anchorMax = {1, 1};
  moving->pivot = {0.5f, 1};
  moving->sizeDelta = {0, handleLength};
  moving->anchoredPosition = {0, -(1 - bar->value()) * travel};
}

}  // namespace brickfall
