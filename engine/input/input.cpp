/*
 * Turns queued raw events into one state for the frame and into pointer calls on the scene.
 * BeginFrame clears what belonged to the last frame, then applies the queue in order, which
 * updates buttons, keys and touches and collects pointer actions; the router gets these once the
 * queue is used up. Touches drive the same pointer and button 0 as the mouse does. Held buttons
 * and keys carry over from frame to frame.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_raycaster.hpp"

namespace engine {

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return {};
  return touches_[std::size_t(index)];
}

bool Input::IsOverUI(Vec2 screenPoint) const {
  return UIRaycaster::Raycast(engine_.scene(), screenPoint) != nullptr;
}

void Input::BeginFrame(Engine& engine) {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  wheel_ = 0;
  keysDown_.clear();
  keysUp_.clear();
  blockedDown_.clear();
  text_.clear();
  // A lifted finger stays listed for the frame in which it ended and goes here; the others keep
  // their order, earliest first.
  std::erase_if(touches_, [](const Touch& touch) { return touch.phase == Touch::Phase::kEnded; });
  for (Touch& touch : touches_) {
    touch.phase = Touch::Phase::kStationary;
    touch.deltaPosition = {};
  }

  bool touchPlatform = engine.device().IsTouchPlatform();
  auto events = std::move(queue_);
  queue_.clear();
  for (const InputEvent& event : events) Apply(event, touchPlatform);

  // The whole frame's state is in place before anything hears of the pointer.
  auto actions = std::move(actions_);
  actions_.clear();
  Scene& scene = engine.scene();
  for (const PointerAction& action : actions) {
    switch (action.kind) {
      case PointerAction::Kind::kPress:
        router_.Press(scene, action.position);
        break;
      case PointerAction::Kind::kMove:
        router_.Move(scene, action.position);
        break;
      case PointerAction::Kind::kRelease:
        router_.Release(scene, action.position);
        break;
      case PointerAction::Kind::kWheel:
        router_.Wheel(scene, action.position, action.wheel);
        break;
    }
  }
}

void Input::Apply(const InputEvent& event, bool touchPlatform) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::kPointerMove:
      if (touchPlatform) return;
      pointer_ = event.position;
      actions_.push_back({PointerAction::Kind::kMove, pointer_});
      return;
    case Type::kPointerDown:
    case Type::kPointerUp:
      if (touchPlatform) return;
      if (pointer_ != event.position) {
        pointer_ = event.position;
        actions_.push_back({PointerAction::Kind::kMove, pointer_});
      }
      SetButton(event.button, event.type == Type::kPointerDown, event.position);
      return;
    case Type::kWheel:
      wheel_ += event.wheel;
      actions_.push_back({PointerAction::Kind::kWheel, pointer_, event.wheel});
      return;
    case Type::kTouchDown:
    case Type::kTouchMove:
    case Type::kTouchUp:
      ApplyTouch(event);
      return;
    case Type::kKeyDown:
      if (keysBlocked_) {
        blockedDown_.insert(event.key);
        return;
      }
      // A repeated key down for a key already held inserts nothing, so one hold counts as going
      // down once.
      if (keysHeld_.insert(event.key).second) keysDown_.insert(event.key);
      return;
    case Type::kKeyUp:
      // A key pressed and released within one batch reads as both down and up in this frame, yet
      // not as held.
      if (keysHeld_.erase(event.key) > 0) keysUp_.insert(event.key);
      return;
    case Type::kText:
      text_ += event.text;
      return;
  }
}

void Input::SetKeysBlocked(bool blocked) {
  keysBlocked_ = blocked;
  // Keys held when the block begins read as up; their releases come to nothing.
  if (blocked) keysHeld_.clear();
}

void Input::SetButton(int button, bool held, Vec2 position) {
  // A state that does not change ends here, so there is no second press; ApplyTouch relies on this
  // when more fingers land.
  if (button < 0 || button >= kButtons || held_[button] == held) return;
  held_[button] = held;
  (held ? down_ : up_)[button] = true;
  if (button != 0) return;
  actions_.push_back(
      {held ? PointerAction::Kind::kPress : PointerAction::Kind::kRelease, position});
}

void Input::ApplyTouch(const InputEvent& event) {
  auto live = [](const Touch& touch) { return touch.phase != Touch::Phase::kEnded; };
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& touch) {
    // An ended touch is passed over: a finger that lifts and lands again within one frame gets a
    // second entry.
    return touch.fingerId == event.fingerId && touch.phase != Touch::Phase::kEnded;
  });
  switch (event.type) {
    case InputEvent::Type::kTouchDown:
      if (it != touches_.end()) return;  // already down
      touches_.push_back({event.fingerId, event.position, {}, Touch::Phase::kBegan});
      break;
    case InputEvent::Type::kTouchMove:
      if (it == touches_.end()) return;
      // Adds up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
      it->deltaPosition = it->deltaPosition + (event.position - it->position);
      it->position = event.position;
      // A move does not hide kBegan in the frame in which the finger landed.
      if (it->phase != Touch::Phase::kBegan) it->phase = Touch::Phase::kMoved;
      break;
    case InputEvent::Type::kTouchUp:
      if (it == touches_.end()) return;
      it->deltaPosition = it->deltaPosition + (event.position - it->position);
      it->position = event.position;
      it->phase = Touch::Phase::kEnded;
      break;
    default:
      return;
  }

  // The pointer follows the earliest finger still down and is held while any finger is.
  auto first = std::find_if(touches_.begin(), touches_.end(), live);
  bool anyDown = first != touches_.end();
  // When the earliest finger lifts with another still down, the pointer jumps to that one and
  // stays held, with no release. When the last finger lifts, the pointer stays where it left the
  // screen.
  Vec2 position = anyDown ? first->position : event.position;
  if (position != pointer_) {
    pointer_ = position;
    // A first finger landing needs no move action, since the press that follows carries its
    // position.
    if (held_[0]) actions_.push_back({PointerAction::Kind::kMove, pointer_});
  }
  SetButton(0, anyDown, pointer_);
}

void Input::LateUpdate(Engine& engine) {
  // A copy: clamping may tell game code, which may make or remove lists.
  for (ScrollRect* list : engine.scene().ComponentsOf<ScrollRect>().ToVector()) {
    if (list->isActiveAndEnabled()) list->Clamp();
  }
}

void Input::SceneUnloading(Engine& engine, Scene& scene) {
  (void)engine;
  (void)scene;
  // The buttons, keys and touches are left alone: a button held across the change of scene still
  // reads as held.
  router_.Reset();
}

}  // namespace engine
