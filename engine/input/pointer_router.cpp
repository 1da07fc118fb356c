/*
 * Routes each press to one target and keeps that choice until the release. Press raycasts the user
 * interface first and turns to the physics query only when nothing there is hit. The control that
 * is told, the button that may click and the list that may scroll are stored separately, since
 * they can be different objects on the way up from the hit. Move acts on these stored refs while
 * held_ is set; Release runs a last Move, clears the state and only then calls out.
 */
#include "engine/input/pointer_router.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/pointer_handler.hpp"
#include "engine/input/ui_pointer_handler.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/ui_raycaster.hpp"

namespace engine {

namespace {

/// Calls `call` on every active, enabled component of `object` that implements `Handler`.
template <class Handler, class Call>
bool Deliver(GameObject& object, Call call) {
  bool any = false;
  auto components = object.components();  // a handler may add components
  for (const auto& component : components) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component.get())) {
      any = true;
      call(*handler);
    }
  }
  return any;
}

template <class Handler>
bool Has(const GameObject& object) {
  for (const auto& component : object.components()) {
    if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
  }
  return false;
}

/// The first active, enabled T on `object`; null when none.
template <class T>
T* Active(const GameObject& object) {
  for (T* found : object.GetComponents<T>()) {
    if (found->isActiveAndEnabled()) return found;
  }
  return nullptr;
}

/// The nearest object from `hit` up the hierarchy for which `accepts` holds.
template <class Accepts>
GameObject* Bubble(GameObject* hit, Accepts accepts) {
  for (GameObject* at = hit; at; at = at->parent()) {
    if (accepts(*at)) return at;
  }
  return nullptr;
}

// A null `hit` gives null, because the loop in Bubble then never runs.
Button* ButtonAbove(GameObject* hit) {
  GameObject* at = Bubble(hit, [](const GameObject& o) { return Active<Button>(o) != nullptr; });
  return at ? Active<Button>(*at) : nullptr;
}

}  // namespace

void PointerRouter::Press(Scene& scene, Vec2 screenPoint) {
  if (held_) Release(scene, screenPoint);  // a lost release: finish the old press first
  held_ = true;
  dragging_ = false;
  pressedAt_ = last_ = screenPoint;

  GameObject* hit = UIRaycaster::Raycast(scene, screenPoint);
  if (!hit) {
    PressWorld(scene, screenPoint);
    return;
  }

  // The button is remembered even when a nearer object takes the pointer-down, so a handler nested
  // inside a button does not stop its click. Whether it is interactable is asked only at release.
  if (Button* button = ButtonAbove(hit)) clickButton_ = button->ref<Button>();
  GameObject* list =
      Bubble(hit, [](const GameObject& o) { return Active<ScrollRect>(o) != nullptr; });
  if (list) dragList_ = Active<ScrollRect>(*list)->ref<ScrollRect>();

  GameObject* down = Bubble(hit, [](const GameObject& o) {
    return Has<UIPointerHandler>(o) || Active<Button>(o) || Active<Scrollbar>(o);
  });
  if (!down) return;
  uiDown_ = down->ref();
  if (Button* button = Active<Button>(*down); button && button->interactable) {
    button->pressed = true;
    pressedButton_ = button->ref<Button>();
  }
  if (Scrollbar* bar = Active<Scrollbar>(*down)) {
    dragBar_ = bar->ref<Scrollbar>();
    bar->DragTo(screenPoint);
  }
  Deliver<UIPointerHandler>(*down, [](UIPointerHandler& handler) { handler.OnPointerDown(); });
}

// Only the first live object with a handler gets the press, so the order of the query's result
// decides between overlapping colliders. Objects without a handler do not block those after them.
void PointerRouter::PressWorld(Scene& scene, Vec2 screenPoint) {
  if (!colliderQuery_) return;
  const Camera* camera = Camera::Main(scene);
  if (!camera) return;
  Vec2 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).xy();
  for (GameObject* object : colliderQuery_(world)) {
    if (!object || !object->alive() || !object->activeInHierarchy()) continue;
    if (!Has<PointerHandler>(*object)) continue;
    worldPressed_ = object->ref();
    Deliver<PointerHandler>(*object, [](PointerHandler& handler) { handler.OnPointerPressed(); });
    return;
  }
}

void PointerRouter::Move(Scene& scene, Vec2 screenPoint) {
  (void)scene;
  Vec2 delta = screenPoint - last_;
  last_ = screenPoint;
  if (!held_) return;
  if (Scrollbar* bar = dragBar_.Get()) {
    bar->DragTo(screenPoint);
    return;
  }
  ScrollRect* list = dragList_.Get();
  if (!list) return;
  if (!dragging_) {
    // Travel is measured from the press point, not per move: steps of 6 and then 5 pixels in one
    // direction make 11 and start the drag. The list then gets all 11 at once, so it does not lag
    // behind the pointer.
    if ((screenPoint - pressedAt_).Length() < kDragThreshold) return;
    // The list takes the pointer over: the pressed control lets go and will not be clicked.
    dragging_ = true;
    // When the list's own object took the pointer-down, it keeps it until the release.
    if (!uiDown_.Is(&list->gameObject())) SendPointerUp();
    clickButton_.Reset();
    delta = screenPoint - pressedAt_;
  }
  list->Drag(delta);
}

// Both refs are cleared before the handlers run, so a release after a drag finds nothing left and
// sends no second pointer-up.
void PointerRouter::SendPointerUp() {
  if (Button* button = pressedButton_.Get()) button->pressed = false;
  pressedButton_.Reset();
  GameObject* down = uiDown_.Get();
  uiDown_.Reset();
  if (down)
    Deliver<UIPointerHandler>(*down, [](UIPointerHandler& handler) { handler.OnPointerUp(); });
}

void PointerRouter::Release(Scene& scene, Vec2 screenPoint) {
  if (!held_) return;
  // The last stretch of travel still counts: it can start a drag here and so cancel the click.
  Move(scene, screenPoint);
  held_ = false;
  dragging_ = false;
  // Copied out and cleared first, so handlers called below already see the press as finished.
  Ref<Button> pressed = clickButton_;
  Ref<GameObject> world = worldPressed_;
  clickButton_.Reset();
  worldPressed_.Reset();
  dragList_.Reset();
  dragBar_.Reset();

  SendPointerUp();
  if (Button* button = pressed.Get()) {
    Button* under = ButtonAbove(UIRaycaster::Raycast(scene, screenPoint));
    if (under == button && button->interactable) button->Click();
  }
  if (GameObject* object = world.Get()) {
    Deliver<PointerHandler>(*object, [](PointerHandler& handler) { handler.OnPointerReleased(); });
  }
}

void PointerRouter::Wheel(Scene& scene, Vec2 screenPoint, float notches) {
  GameObject* list = Bubble(UIRaycaster::Raycast(scene, screenPoint),
                            [](const GameObject& o) { return Active<ScrollRect>(o) != nullptr; });
  if (list) Active<ScrollRect>(*list)->Wheel(notches);
}

// Handlers get no pointer-up and a button's `pressed` flag is left as it is. The collider query
// stays set.
void PointerRouter::Reset() {
  held_ = false;
  dragging_ = false;
  uiDown_.Reset();
  clickButton_.Reset();
  pressedButton_.Reset();
  dragList_.Reset();
  dragBar_.Reset();
  worldPressed_.Reset();
}

}  // namespace engine
