/*
 * Finds the UI object under a screen point by trying canvases from the topmost down and returning
 * the first canvas's hit. Within a canvas, a depth-first walk visits parents before children, so a
 * later hit replaces an earlier one. The walk carries a stack of clip rectangles, which limits
 * hits inside scroll areas.
 */
#include "platform/ui/ui_raycaster.hpp"

#include <algorithm>
#include <vector>

#include "platform/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text_label.hpp"

namespace engine {

namespace {

bool CatchesPointer(const GameObject& object) {
  for (const Image* image : object.GetComponents<Image>()) {
    if (image->raycastTarget && image->enabled()) return true;
  }
  for (const TextLabel* label : object.GetComponents<TextLabel>()) {
    if (label->raycastTarget && label->enabled()) return true;
  }
  return false;
}

/// Walks one canvas's elements in drawing order, remembering the last one hit. Viewports of
/// scroll areas clip the elements below them.
class CanvasWalk {
 public:
  explicit CanvasWalk(Vec2 point) : point_(point) {}

  void Visit(const GameObject& object, bool isRoot) {
    if (!object.activeSelf() || !object.alive()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;  // a nested canvas is tried on its own
    // The viewport is noted here and recognised when the walk reaches it, so it must come at or
    // below the scroll area. Without a viewport, the scroll area's own object clips.
    for (const ScrollRect* scroll : object.GetComponents<ScrollRect>()) {
      if (!scroll->enabled()) continue;
      const RectTransform* view = scroll->viewport.Get();
      viewports_.push_back(view ? &view->gameObject() : &object);
    }
    std::size_t clipped = clips_.size();
    if (std::find(viewports_.begin(), viewports_.end(), &object) != viewports_.end()) {
      if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        clips_.push_back(rect->CanvasRect());
      }
    }
    // Children are visited even when the parent is missed, because they may extend beyond its
    // rectangle.
    if (CatchesPointer(object) && Inside(object)) hit_ = const_cast<GameObject*>(&object);
    for (const auto& child : object.children()) Visit(*child, false);
    // Removes this object's clip so that its siblings are not limited by it.
    clips_.resize(clipped);
  }

  GameObject* hit() const { return hit_; }

 private:
  bool Inside(const GameObject& object) const {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect || !rect->CanvasRect().Contains(point_)) return false;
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
  std::vector<Canvas*> canvases = scene.FindComponents<Canvas>();
  // Topmost first: higher sorting order, then the later canvas in the hierarchy.
  std::reverse(canvases.begin(), canvases.end());
  // The sort must be stable to keep the reversed order among equals: A(0), B(1), C(1) become C, B,
  // A.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder > b->sortingOrder;
  });
  for (const Canvas* canvas : canvases) {
    if (!canvas->receivesPointer || !canvas->isActiveAndEnabled()) continue;
    float scale = canvas->ScaleFactor();
    if (scale <= 0) continue;
    // Canvas rectangles are in unscaled units: at scale 2, screen point (200, 100) is tested as
    // (100, 50).
    CanvasWalk walk(screenPoint * (1 / scale));
    walk.Visit(canvas->gameObject(), true);
    if (walk.hit()) return walk.hit();
  }
  return nullptr;
}

}  // namespace engine
