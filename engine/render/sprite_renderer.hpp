#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/blend_mode.hpp"
#include "engine/render/rasterizer.hpp"
#include "engine/render/texture_cache.hpp"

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

  /// The renderer's notes of how it drew the sprite last: a sprite drawn the same way twice in a
  /// row goes into its layer of pictures that stay put, and its texture is found again without
  /// a search. Only the renderer reads and writes them.
  struct DrawnAs {
    const void* by = nullptr;  // the renderer that drew it
    bool valid = false;
    QuadDraw quad;
    int order = 0;
    float z = 0;
    TextureCache::Hint texture;
  };
  DrawnAs drawnAs;
};

}  // namespace engine
