/*
 * Takes the starting scale and alpha once, then works out both anew from the age each frame and
 * destroys the object when its time is up, at the first update if duration is 0.
 */
#include "playfield/fade_out.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"

namespace brickfall {

void FadeOut::OnCreated() {
  startScale_ = gameObject().localScale().x;
  if (auto* sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)) {
    startAlpha_ = sprite->color.a;
  } else if (auto* image = gameObject().GetComponentInChildren<engine::Image>(true)) {
    startAlpha_ = image->color.a;
  }
}

void FadeOut::OnUpdate() {
  const engine::Time& time = engine().time();
  age_ += realTime ? time.unscaledDeltaTime : time.deltaTime;
  float t = duration > 0 ? std::min(1.0f, age_ / duration) : 1.0f;
  // Growth slows towards the end while alpha falls evenly: at t 0.5, eased is 0.75 and alpha is
  // half.
  float eased = 1 - (1 - t) * (1 - t);
  float scale = startScale_ * (1 + (growTo - 1) * eased);
  engine::Vec3 local = gameObject().localScale();
  // y keeps its ratio to x.
  gameObject().SetLocalScale({scale, scale * (local.x != 0 ? local.y / local.x : 1), local.z});
  float alpha = startAlpha_ * (1 - t);
  for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
    sprite->color.a = alpha;
  }
  for (auto* image : gameObject().GetComponentsInChildren<engine::Image>()) image->color.a = alpha;
  if (t >= 1) scene().Destroy(gameObject());
}

}  // namespace brickfall
