#include "engine/render/trail_renderer.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

void TrailRenderer::Record(float seconds) {
  for (Point& point : points_) point.age += seconds;
  while (!points_.empty() && points_.front().age >= time) points_.pop_front();

  Vec2 here = gameObject().position().xy();
  // The newest point rides with the object until it has moved far enough to leave one behind.
  if (points_.size() >= 2) {
    const Point& kept = points_[points_.size() - 2];
    if ((here - kept.position).Length() < minVertexDistance) {
      points_.back() = {here, 0};
      return;
    }
  }
  if (!points_.empty() && (here - points_.back().position).Length() < 1e-6f) {
    points_.back().age = 0;
    return;
  }
  points_.push_back({here, 0});
}

}  // namespace engine
