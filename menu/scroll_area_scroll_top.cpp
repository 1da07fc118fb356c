/*
 * Resets a list's scroll by overwriting only the rectangle's y; without a rectangle it does
 * nothing.
 */
#include "menu/scroll_area_scroll_top.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brickfall {

void ScrollAreaScrollTop::ScrollAreaToTheTop() {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition.y = kFarBelow;
  }
}

}  // namespace brickfall
