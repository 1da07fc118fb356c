#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/pointer_router.hpp"
#include "engine/input/touch.hpp"

namespace engine {

class Engine;
class GameObject;

/// The player's input as the frame sees it: the pointer (mouse, or on a touch platform the
/// first finger), the touches, keys and the back key, and whether the pointer is over the user
/// interface. Raw events are fed in at any time and applied together at the start of the next
/// frame, so every component sees the same state for the whole frame.
///
/// Applying them also delivers the pointer to the scene (see PointerRouter, PointerHandler and
/// UIPointerHandler): controls first, then the collider under a press that is not over the user
/// interface. On a touch platform (`Device::IsTouchPlatform`) the pointer follows the touches and
/// mouse events are ignored; the pointer is held while any finger is down.
class Input : public EngineSystem {
 public:
  using ColliderQuery = PointerRouter::ColliderQuery;

  /// The key names of the back key: the escape key, and the Android back key.
  static constexpr const char* kEscapeKey = "Escape";
  static constexpr const char* kAndroidBackKey = "AC Back";

  explicit Input(Engine& engine) : engine_(engine) {}

  /// While blocked, every key reads as up: something covers the game (a full-screen advert)
  /// and the keys must not reach the scene under it. The pointer still goes to the user
  /// interface on top.
  void SetKeysBlocked(bool blocked);
  bool keysBlocked() const { return keysBlocked_; }
  /// Whether `key` went down in this frame while the keys were blocked; for what covers the
  /// game, so that it can be closed from the keyboard.
  bool GetBlockedKeyDown(const std::string& key) const { return blockedDown_.count(key) > 0; }

  /// Queues a raw event; it takes effect at the start of the next frame.
  void Feed(InputEvent event) { queue_.push_back(std::move(event)); }
  /// The events fed and not yet applied, oldest first (a recorder reads them).
  const std::vector<InputEvent>& queued() const { return queue_; }
  /// Sets the query for the objects whose collider contains a world point (from the physics).
  void SetColliderQuery(ColliderQuery query) { router_.SetColliderQuery(std::move(query)); }

  /// The pointer position, screen pixels with the origin at the bottom left.
  Vec2 pointerPosition() const { return pointer_; }
  /// Whether mouse `button` is held (0 left, 1 right, 2 middle); on a touch platform button 0
  /// is held while a finger is down.
  bool GetPointerButton(int button) const { return Flag(held_, button); }
  /// Whether the button went down in this frame.
  bool GetPointerButtonDown(int button) const { return Flag(down_, button); }
  /// Whether the button went up in this frame.
  bool GetPointerButtonUp(int button) const { return Flag(up_, button); }
  /// Wheel notches turned in this frame; positive is away from the player.
  float wheelDelta() const { return wheel_; }

  /// Fingers on the screen in this frame, those that left it in this frame included.
  int touchCount() const { return int(touches_.size()); }
  /// The touch at `index`, the earliest finger first; a default touch when out of range.
  Touch GetTouch(int index) const;

  bool GetKey(const std::string& key) const { return keysHeld_.count(key) > 0; }
  bool GetKeyDown(const std::string& key) const { return keysDown_.count(key) > 0; }
  /// The keys that went down in this frame.
  const std::set<std::string>& keysDown() const { return keysDown_; }
  bool GetKeyUp(const std::string& key) const { return keysUp_.count(key) > 0; }
  /// The text typed in this frame, UTF-8, in the order it was typed.
  const std::string& textEntered() const { return text_; }
  /// Whether a text field wants the keyboard (a phone brings up its on-screen keyboard).
  bool textInputWanted() const { return textInputWanted_; }
  void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
  /// Whether the back key (escape or the Android back key) went down in this frame.
  bool backKeyPressed() const { return GetKeyDown(kEscapeKey) || GetKeyDown(kAndroidBackKey); }

  /// Whether the pointer is over a user-interface element that catches it (UIRaycaster).
  bool IsPointerOverUI() const { return IsOverUI(pointer_); }
  /// Whether `screenPoint` (screen pixels) is over such an element, such as a touch's position.
  bool IsOverUI(Vec2 screenPoint) const;

  /// The object whose collider the held pointer pressed; null when none.
  GameObject* pressedObject() const { return router_.worldPressed(); }

  /// Applies the queued events and delivers the pointer.
  void BeginFrame(Engine& engine) override;
  /// Clamps the scroll areas after the frame's work, so code that moved a list is corrected
  /// before drawing.
  void LateUpdate(Engine& engine) override;
  void SceneUnloading(Engine& engine, Scene& scene) override;

 private:
  struct PointerAction {
    enum class Kind { kPress, kMove, kRelease, kWheel } kind;
    Vec2 position;
    float wheel = 0;
  };

  static constexpr int kButtons = 3;
  static bool Flag(const bool (&flags)[kButtons], int button) {
    return button >= 0 && button < kButtons && flags[button];
  }
  void Apply(const InputEvent& event, bool touchPlatform);
  void ApplyTouch(const InputEvent& event);
  void SetButton(int button, bool held, Vec2 position);

  Engine& engine_;
  std::vector<InputEvent> queue_;
  std::vector<PointerAction> actions_;
  PointerRouter router_;

  Vec2 pointer_;
  bool held_[kButtons] = {};
  bool down_[kButtons] = {};
  bool up_[kButtons] = {};
  float wheel_ = 0;
  std::vector<Touch> touches_;
  std::set<std::string> keysHeld_;
  std::set<std::string> keysDown_;
  std::set<std::string> keysUp_;
  bool keysBlocked_ = false;
  std::set<std::string> blockedDown_;
  std::string text_;
  bool textInputWanted_ = false;
};

}  // namespace engine
