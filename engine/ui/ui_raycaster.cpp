/*
 * Finds the topmost interface object under a point by following the drawing order. Raycast sorts
 * the canvases front to back and gives each one tried its own CanvasWalk, which descends from the
 * canvas object, computes rectangles on the way and keeps the last hit, so children win over
 * parents and later siblings over earlier ones. The first canvas with a hit ends the search.
 */
#include "engine/ui/ui_raycaster.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text_label.hpp"

namespace engine {

namespace {

/// What one object brings to the hit test, read in one pass over its components.
struct Parts {
  const RectTransform* rect = nullptr;
  const Canvas* canvas = nullptr;
  bool catches = false;
  bool scrolls = false;
  // The object whose rectangle clips the list; the list's own object when no viewport is set.
  const GameObject* viewport = nullptr;
};

Parts PartsOf(const GameObject& object) {
  Parts parts;
  for (const auto& component : object.components()) {
    const Component* at = component.get();
    // The casts below rely on each component class having a kind of its own.
    switch (at->kind()) {
      case ComponentKind::kRectTransform:
        if (!parts.rect) parts.rect = static_cast<const RectTransform*>(at);
        break;
      case ComponentKind::kImage: {
        auto* image = static_cast<const Image*>(at);
        // One catching image or label is enough, whatever the object's other components say.
        parts.catches |= image->raycastTarget && image->enabled();
        break;
      }
      case ComponentKind::kTextLabel: {
        auto* label = static_cast<const TextLabel*>(at);
        parts.catches |= label->raycastTarget && label->enabled();
        break;
      }
      case ComponentKind::kScrollRect: {
        auto* scroll = static_cast<const ScrollRect*>(at);
        if (scroll->enabled() && !parts.scrolls) {
          parts.scrolls = true;
          const RectTransform* view = scroll->viewport.Get();
          parts.viewport = view ? &view->gameObject() : &object;
        }
        break;
      }
      case ComponentKind::kCanvas:
        if (!parts.canvas) parts.canvas = static_cast<const Canvas*>(at);
        break;
      default:
        break;
    }
  }
  return parts;
}

/// Walks one canvas's elements in drawing order, laying rectangles out from the top down and
/// remembering the last element hit. Viewports of scroll areas clip the elements below them.
class CanvasWalk {
 public:
  explicit CanvasWalk(Vec2 point) : point_(point) {}

  void Visit(const GameObject& object, const Rect& parentRect, bool isRoot) {
    // Leaving here skips the whole subtree, so children need no check of their ancestors.
    if (!object.activeSelf() || !object.alive()) return;
    Parts parts = PartsOf(object);
    if (parts.canvas && !isRoot) return;  // a nested canvas is tried on its own
    Rect rect = parentRect;
    if (parts.canvas) {
      rect = parts.canvas->CanvasRect();
    } else if (parts.rect) {
      // The parent's rectangle is already known, so RectIn avoids the climb that CanvasRect would
      // make for each element. An object without a layout hands its parent's rectangle on to its
      // children.
      rect = parts.rect->RectIn(parentRect);
    }
    // Noted before the descent, because the viewport may be this object or one further down.
    if (parts.viewport) viewports_.push_back(parts.viewport);
    // The count is restored after the children, so a viewport clips its own subtree and not its
    // siblings.
    std::size_t clipped = clips_.size();
    if (parts.rect &&
        std::find(viewports_.begin(), viewports_.end(), &object) != viewports_.end()) {
      clips_.push_back(rect);
    }
    // A later hit replaces an earlier one, since what is drawn later lies on top.
    if (parts.catches && parts.rect && Inside(rect)) hit_ = const_cast<GameObject*>(&object);
    for (const auto& child : object.children()) Visit(*child, rect, false);
    clips_.resize(clipped);
  }

  GameObject* hit() const { return hit_; }

 private:
  bool Inside(const Rect& rect) const {
    if (!rect.Contains(point_)) return false;
    // Nested viewports all have to contain the point; with no clips this is true.
    return std::all_of(clips_.begin(), clips_.end(),
                       [&](const Rect& clip) { return clip.Contains(point_); });
  }

  Vec2 point_;
  std::vector<const GameObject*> viewports_;
  std::vector<Rect> clips_;
  GameObject* hit_ = nullptr;
};

}  // namespace

GameObject* UIRaycaster::Raycast(const Scene& scene, Vec2 screenPoint) {
  // The canvases on active objects, in hierarchy order.
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : scene.ComponentsOf<Canvas>()) {
    // Visit checks activity only from the canvas object down, so inactive ancestors above it are
    // ruled out here.
    if (canvas->alive() && canvas->gameObject().activeInHierarchy()) canvases.push_back(canvas);
  }
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return Scene::HierarchyBefore(a->gameObject(), b->gameObject());
  });
  // Topmost first: higher sorting order, then the later canvas in the hierarchy.
  std::reverse(canvases.begin(), canvases.end());
  // The sort must be stable to keep the reversed order among equals: A, B, C with orders 0, 5, 0
  // become C, B, A and then B, C, A.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder > b->sortingOrder;
  });
  for (const Canvas* canvas : canvases) {
    if (!canvas->receivesPointer || !canvas->isActiveAndEnabled()) continue;
    float scale = canvas->ScaleFactor();
    // A scale of zero, as with a minimised window, cannot be inverted below.
    if (scale <= 0) continue;
    // Rectangles are in canvas units, so the point is converted once per canvas.
    CanvasWalk walk(screenPoint * (1 / scale));
    walk.Visit(canvas->gameObject(), canvas->CanvasRect(), true);
    if (walk.hit()) return walk.hit();
  }
  return nullptr;
}

}  // namespace engine
