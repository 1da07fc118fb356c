#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/sprite.hpp"

namespace engine {

/// A user-interface picture filling its object's rectangle, tinted by `color`. Without a sprite
/// it fills the rectangle with the colour.
class Image final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kImage;
  Image() : Component(kKind) {}

  Sprite sprite;
  Color color{1, 1, 1, 1};
  /// Whether pointer presses over the image count as being over the user interface.
  bool raycastTarget = true;
};

}  // namespace engine
