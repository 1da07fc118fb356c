#pragma once

#include "engine/core/component.hpp"

namespace engine {

/// Clips the drawing of its object and every descendant to the object's rectangle, as a
/// scrolling list's viewport needs. Masks inside masks clip to the overlap of both.
class RectMask2D final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kRectMask2D;
  RectMask2D() : Component(kKind) {}
};

}  // namespace engine
