#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class Scrollbar;

/// A list that scrolls vertically: the `content` rectangle moves up and down inside the
/// viewport rectangle, dragged by the pointer, turned by the mouse wheel, or set through
/// `SetVerticalNormalizedPosition` or a linked scroll bar. The content is kept clamped: its top
/// end never comes below the viewport's top, and a content longer than the viewport never
/// leaves a gap at the bottom; a content shorter than the viewport stays at the top. Graphics
/// of the content outside the viewport do not catch the pointer.
///
/// The clamping runs every frame (in the component's update and again after the frame's work,
/// when an input system is present), so code may move the content anywhere, such as far
/// below the top to scroll to the top.
class ScrollRect final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kScrollRect;
  ScrollRect() : Component(kKind) {}

  /// The moving rectangle, usually a child of the viewport.
  Ref<RectTransform> content;
  /// The visible window; null means this object's own rectangle.
  Ref<RectTransform> viewport;
  /// Canvas units moved by one wheel notch.
  float scrollSensitivity = 60;

  /// Links a vertical scroll bar: setting its value moves the content, and scrolling updates
  /// its value and handle size. Linking the same bar again does nothing.
  void SetVerticalScrollbar(Scrollbar& scrollbar);
  Scrollbar* verticalScrollbar() const { return scrollbar_.Get(); }

  /// The scroll position: 1 with the content's top at the viewport's top, 0 with its bottom at
  /// the viewport's bottom; 1 when the content is not longer than the viewport.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);

  /// Moves the content up by `canvasUnits` (down for a negative amount), then clamps.
  void ScrollBy(float canvasUnits);
  /// Applies the clamping and updates the linked scroll bar.
  void Clamp();
  /// Whether `item`'s rectangle overlaps the viewport (it is at least partly in view).
  bool IsVisible(const RectTransform& item) const;
  /// The viewport rectangle in canvas units.
  Rect ViewportRect() const;

  // Pointer input, from the input system.

  /// The pointer dragged by `screenDelta` pixels over the list.
  void Drag(Vec2 screenDelta);
  /// The wheel turned by `notches` over the list; positive shows the part nearer the top.
  void Wheel(float notches);

  void OnUpdate() override { Clamp(); }

 private:
  const RectTransform* ViewportTransform() const;
  float ScaleFactor() const;

  Ref<Scrollbar> scrollbar_;
};

}  // namespace engine
