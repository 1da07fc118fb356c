/*
 * Animates a top message by its age in unscaled seconds. OnCreated moves it to its starting
 * height, OnStart records the opacities it was given, and OnUpdate picks the phase and passes an
 * offset and an opacity factor to Apply, until the message is destroyed after 3.3 seconds.
 */
#include "common/top_message_motion.hpp"

#include <algorithm>

#include "common/calm_motion.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

void TopMessageMotion::OnCreated() {
  // Start above the screen (in place while calm: it only fades in); the colours are set by
  // whoever shows the message, right after this.
  enterDistance_ = CalmMotion::On(engine()) ? 0 : kEnterDistance;
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    restY_ = rect->anchoredPosition.y;
    rect->anchoredPosition.y = restY_ + enterDistance_;
  }
}

void TopMessageMotion::OnStart() {
  // Apply overwrites the colours each frame, so the original opacities are kept here; scaling the
  // current ones would compound.
  if (auto* image = gameObject().GetComponent<engine::Image>()) base_.panel = image->color.a;
  if (auto* label = gameObject().GetComponentInChildren<engine::TextLabel>(true)) {
    base_.text = label->color.a;
  }
  if (auto* shadow = gameObject().GetComponentInChildren<engine::Shadow>(true)) {
    base_.shadow = shadow->color.a;
  }
}

void TopMessageMotion::OnUpdate() {
  age_ += engine().time().unscaledDeltaTime;
  if (age_ < kEnterSeconds) {
    float t = age_ / kEnterSeconds;
    // Cubic ease-out, fast at first: at 0.125 s t is 0.5 and eased 0.875, leaving 220 * 0.125 =
    // 27.5 units to go.
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    Apply(enterDistance_ * (1 - eased), eased);
  } else if (age_ < kEnterSeconds + kHoldSeconds) {
    Apply(0, 1);
  } else if (age_ < kEnterSeconds + kHoldSeconds + kFadeSeconds) {
    float t = (age_ - kEnterSeconds - kHoldSeconds) / kFadeSeconds;
    Apply(0, 1 - t);
  } else {
    // Destroys the parent if there is one, so the object holding the message goes too.
    scene().Destroy(gameObject().parent() ? *gameObject().parent() : gameObject());
  }
}

void TopMessageMotion::Apply(float offset, float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition.y = restY_ + offset;
  }
  if (auto* image = gameObject().GetComponent<engine::Image>())
    image->color.a = base_.panel * alpha;
  for (auto* label : gameObject().GetComponentsInChildren<engine::TextLabel>(true)) {
    // All labels share the opacity of the first one found.
    label->color.a = base_.text * alpha;
  }
  for (auto* shadow : gameObject().GetComponentsInChildren<engine::Shadow>(true)) {
    shadow->color.a = base_.shadow * alpha;
  }
}

}  // namespace brickfall
