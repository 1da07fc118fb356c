#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// A soft drop shadow drawn behind the text label on the same object.
class Shadow final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kShadow;
  Shadow() : Component(kKind) {}

  Color color{0, 0, 0, 0.5f};
  /// Offset of the shadow in canvas units.
  Vec2 distance{4, -4};
};

}  // namespace engine
