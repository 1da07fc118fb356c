#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Scene;

/// An orthographic camera looking down the screen normal. Its view is `orthographicSize` world
/// units from the centre to the top edge; its width follows the screen's aspect. Screen points
/// are in pixels with the origin at the bottom left; viewport points are fractions of the screen
/// (0,0 bottom left, 1,1 top right).
class Camera final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kCamera;
  Camera() : Component(kKind) {}

  float orthographicSize = 5;
  Color backgroundColor{0, 0, 0, 1};

  /// The camera of the scene's object tagged "MainCamera"; null when there is none.
  static Camera* Main(const Scene& scene);

  /// Half the view's width, in world units.
  float HalfWidth() const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
};

}  // namespace engine
