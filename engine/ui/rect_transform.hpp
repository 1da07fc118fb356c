#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// A rectangle in canvas units, with its lower-left corner at `min`.
struct Rect {
  Vec2 min;
  Vec2 size;
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
           point.y <= min.y + size.y;
  }
};

/// The layout of a user-interface element inside its parent's rectangle. Anchors are fractions
/// of the parent rectangle; the pivot is the point of this rectangle that sits at the anchor
/// reference point plus `anchoredPosition`; `sizeDelta` is the size beyond the anchors' span.
/// Units are canvas units (the canvas is laid out for 1080 × 1920).
class RectTransform final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kRectTransform;
  RectTransform() : Component(kKind) {}

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  /// The rectangle in canvas units, from the parents' rectangles up to the canvas.
  Rect CanvasRect() const;
  /// The rectangle this layout gives inside a parent rectangle `parentRect` (canvas units).
  Rect RectIn(const Rect& parentRect) const;
  /// The four corners in screen pixels (origin bottom left): bottom-left, top-left, top-right,
  /// bottom-right.
  std::array<Vec2, 4> GetWorldCorners() const;
  /// Sets a fixed size keeping the anchors (the size beyond their span).
  void SetSize(Vec2 size);
  /// Stretches the element over its whole parent.
  void Stretch();
};

}  // namespace engine
