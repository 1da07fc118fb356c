#pragma once

#include <deque>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/blend_mode.hpp"

namespace engine {

/// Leaves a fading, tapering ribbon behind its moving object. The renderer records the object's
/// position after every frame's updates; a recorded point lives `time` seconds of game time.
/// The ribbon's newest end has `startWidth` and `startColor`, its oldest `endWidth` and
/// `endColor`.
class TrailRenderer final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kTrailRenderer;
  TrailRenderer() : Component(kKind) {}

  struct Point {
    Vec2 position;  ///< world units
    float age = 0;  ///< seconds of game time
  };

  /// Seconds of game time a point of the ribbon lives.
  float time = 0.5f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  /// Multiplies both widths; 0 hides the ribbon.
  float widthMultiplier = 1;
  float startWidth = 0.1f;  ///< world units
  float endWidth = 0;       ///< world units
  /// Least distance the object moves before a new point is kept, world units.
  float minVertexDistance = 0.02f;
  int sortingOrder = 0;
  bool lit = true;
  BlendMode blend = BlendMode::kAlpha;

  /// Forgets every recorded point.
  void Clear() { points_.clear(); }
  /// Ages the points by `seconds` of game time and records the object's position (the renderer
  /// calls it once a frame).
  void Record(float seconds);
  /// Recorded points, oldest first; the last one follows the object.
  const std::deque<Point>& points() const { return points_; }

  void OnEnabled() override { Clear(); }

 private:
  std::deque<Point> points_;
};

}  // namespace engine
