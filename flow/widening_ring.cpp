/*
 * Derives size and alpha in each frame from the values stored at creation and the age, so nothing
 * accumulates from frame to frame. OnCreated must therefore see the final layout.
 */
#include "flow/widening_ring.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brickfall {

void WideningRing::OnCreated() {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) startSize_ = rect->sizeDelta;
  if (auto* image = gameObject().GetComponent<engine::Image>()) startAlpha_ = image->color.a;
}

void WideningRing::OnUpdate() {
  age_ += engine().time().unscaledDeltaTime;
  // A duration of 0 or less ends the ring on its first update instead of dividing by it.
  float t = duration > 0 ? std::min(1.0f, age_ / duration) : 1.0f;
  // Fast at first, then slowing: t = 0.5 is already 0.75 of the growth.
  float eased = 1 - (1 - t) * (1 - t);
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    rect->sizeDelta = startSize_ * (1 + (growTo - 1) * eased);
  }
  if (auto* image = gameObject().GetComponent<engine::Image>()) {
    image->color.a = startAlpha_ * (1 - t);
  }
  if (t < 1) return;
  engine::GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  scene().Destroy(*root);
}

}  // namespace brickfall
