/*
 * Compares the hearts count with the previous frame's and, when it fell, animates a copy of the
 * counter's heart. Launch fixes start, end, size and calm mode once; OnUpdate then derives each
 * frame's look from those and the age. Positions are in canvas units: screen coordinates divided
 * by the root canvas's scale factor. A new flight replaces one still under way.
 */
#include "flow/spent_heart.hpp"

#include <algorithm>

#include "common/calm_motion.hpp"
#include "common/ui_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "playfield/ball.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

/// The root canvas above `object`.
engine::Canvas* RootCanvas(engine::GameObject& object) {
  engine::Canvas* root = nullptr;
  for (engine::GameObject* at = &object; at; at = at->parent()) {
    // The walk goes on after a match, so the topmost canvas wins over nested ones.
    if (auto* canvas = at->GetComponent<engine::Canvas>()) root = canvas;
  }
  return root;
}

float EaseInOut(float t) {
  return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

}  // namespace

// Without a camera or a usable canvas the answer is from_, so Launch must set that first.
engine::Vec2 SpentHeart::Destination() const {
  const engine::Camera* camera = engine::Camera::Main(scene());
  auto* canvas = RootCanvas(const_cast<engine::GameObject&>(gameObject()));
  if (!camera || !canvas || !(canvas->ScaleFactor() > 0)) return from_;
  engine::Vec3 screen = camera->WorldToScreenPoint(Ball::kWaitingPosition);
  return screen.xy() * (1 / canvas->ScaleFactor());
}

void SpentHeart::Launch() {
  if (engine::GameObject* old = flight_.Get()) scene().Destroy(*old);
  engine::Canvas* canvas = RootCanvas(gameObject());
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  auto* image = gameObject().GetComponent<engine::Image>();
  if (!canvas || !rect || !image || !(canvas->ScaleFactor() > 0)) return;
  auto corners = rect->GetWorldCorners();
  const float toCanvas = 1 / canvas->ScaleFactor();
  // Opposite corners: their mean is the centre, their difference the size.
  from_ = (corners[0] + corners[2]) * (0.5f * toCanvas);
  size_ = (corners[2] - corners[0]) * toCanvas;
  calm_ = CalmMotion::On(engine());
  to_ = calm_ ? from_ : Destination();
  age_ = 0;

  engine::GameObject& heart = scene().CreateObject("spent-heart", &canvas->gameObject());
  AddRect(heart, {0, 0}, {0, 0}, {0.5f, 0.5f}, from_, size_);
  AddImage(heart, image->sprite, image->color);
  flight_ = heart.ref();
}

void SpentHeart::OnUpdate() {
  const int hearts = SceneValues::hearts;
  // The first frame only records the count; a fall of several hearts within one frame starts one
  // flight.
  if (seen_ && hearts < hearts_) Launch();
  seen_ = true;
  hearts_ = hearts;

  engine::GameObject* heart = flight_.Get();
  if (!heart) return;
  age_ += engine().time().unscaledDeltaTime;
  const float t = std::min(1.0f, age_ / kFlightSeconds);
  if (t >= 1) {
    scene().Destroy(*heart);
    flight_ = {};
    return;
  }
  // Out of the counter with a swell, then along a dipping curve to the ball, fading at the end.
  const float along = EaseInOut(t);
  engine::Vec2 at = from_ + (to_ - from_) * along;
  // Adds 0 at both ends and 120 units at t = 0.5.
  at.y += 120 * (1 - (2 * t - 1) * (2 * t - 1));
  if (calm_) at = from_;
  // Grows from 1 to kSwell at t = 0.25, then shrinks evenly to 0.6 at the end.
  const float swell = calm_       ? 1
                      : t < 0.25f ? 1 + (kSwell - 1) * (t / 0.25f)
                                  : kSwell - (kSwell - 0.6f) * ((t - 0.25f) / 0.75f);
  if (auto* rect = heart->GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = at;
    rect->sizeDelta = size_ * swell;
  }
  if (auto* image = heart->GetComponent<engine::Image>()) {
    // Opaque until t = 0.6; at t = 0.8 alpha is 0.5.
    image->color.a = calm_ ? 1 - t : t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
  }
}

}  // namespace brickfall
