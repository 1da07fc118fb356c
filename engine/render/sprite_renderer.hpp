#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/blend_mode.hpp"

namespace engine {

/// Draws a sprite at its object's position, rotation and scale, tinted by `color`. Higher
/// `sortingOrder` draws later (on top); equal orders draw by depth, then in creation order.
class SpriteRenderer final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kSpriteRenderer;
  SpriteRenderer() : Component(kKind) {}

  Sprite sprite;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  /// Whether the scene's 2D lights shade the sprite; off for glows that give their own light.
  bool lit = true;
  BlendMode blend = BlendMode::kAlpha;
};

}  // namespace engine
