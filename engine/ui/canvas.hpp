#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

/// The root of a user interface drawn over the screen. It is laid out for a 1080 × 1920 portrait
/// reference and scaled so that the reference fits the screen. `sortingOrder` stacks canvases.
class Canvas final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kCanvas;
  Canvas() : Component(kKind) {}

  static constexpr Vec2 kReferenceResolution{1080, 1920};

  int sortingOrder = 0;
  /// Switch of the canvas's pointer-input receiver: off, no control on it reacts to the pointer.
  bool receivesPointer = true;

  /// Screen pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  /// The canvas rectangle in canvas units: origin at the bottom left, the screen's size divided
  /// by the scale factor.
  Rect CanvasRect() const;
  /// Converts a point in canvas units to screen pixels.
  Vec2 ToScreen(Vec2 canvasPoint) const { return canvasPoint * ScaleFactor(); }
};

}  // namespace engine
