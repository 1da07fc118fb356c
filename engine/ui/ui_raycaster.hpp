#pragma once

#include "engine/core/math.hpp"

namespace engine {

class GameObject;
class Scene;

/// Finds the user-interface element under a screen point. An element catches the pointer when
/// it is an active, enabled `Image` with `raycastTarget` or `TextLabel` with `raycastTarget`,
/// with a rectangle (`RectTransform`) that contains the point, on a canvas whose
/// `receivesPointer` is on, and not outside the viewport of a scroll area it belongs to.
/// Canvases are tried from the topmost (highest `sortingOrder`, then the later one in the
/// hierarchy); inside a canvas the element drawn last (later in the hierarchy) is on top.
class UIRaycaster {
 public:
  /// The object of the topmost element under `screenPoint` (screen pixels, origin bottom
  /// left); null when the point is over no element.
  static GameObject* Raycast(const Scene& scene, Vec2 screenPoint);
};

}  // namespace engine
