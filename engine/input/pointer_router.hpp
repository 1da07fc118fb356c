#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Button;
class GameObject;
class Scene;
class Scrollbar;
class ScrollRect;

/// Delivers the primary pointer's presses, moves and releases: first to the user interface
/// (pointer down and up on controls, button clicks, dragging scroll areas and scroll bars), and,
/// for a press that is not over the user interface, to the collider under the pointer.
///
/// A click needs the press and the release on the same button, which must be interactable when
/// released. Dragging a scroll area further than `kDragThreshold` pixels hands the pointer to
/// the list: the pressed control gets its pointer-up and the click is cancelled.
class PointerRouter {
 public:
  /// The objects whose collider contains a world point (world units); set by the physics.
  using ColliderQuery = std::function<std::vector<GameObject*>(Vec2 world)>;

  /// Pointer travel, in screen pixels, after which a press over a scroll area becomes a drag.
  static constexpr float kDragThreshold = 10;

  void SetColliderQuery(ColliderQuery query) { colliderQuery_ = std::move(query); }

  void Press(Scene& scene, Vec2 screenPoint);
  void Move(Scene& scene, Vec2 screenPoint);
  void Release(Scene& scene, Vec2 screenPoint);
  void Wheel(Scene& scene, Vec2 screenPoint, float notches);
  /// Forgets every press (the scene is being unloaded).
  void Reset();

  /// The object whose collider the held pointer pressed; null when none.
  GameObject* worldPressed() const { return worldPressed_.Get(); }
  /// The control that received the held pointer's pointer-down; null when none.
  GameObject* uiPressed() const { return uiDown_.Get(); }

 private:
  void PressWorld(Scene& scene, Vec2 screenPoint);
  void SendPointerUp();

  ColliderQuery colliderQuery_;
  bool held_ = false;
  bool dragging_ = false;
  Vec2 pressedAt_;
  Vec2 last_;
  Ref<GameObject> uiDown_;
  Ref<Button> clickButton_;
  Ref<Button> pressedButton_;
  Ref<ScrollRect> dragList_;
  Ref<Scrollbar> dragBar_;
  Ref<GameObject> worldPressed_;
};

}  // namespace engine
