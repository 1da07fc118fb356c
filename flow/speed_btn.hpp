#pragma once

#include "engine/core/component.hpp"
#include "engine/input/ui_pointer_handler.hpp"

namespace brickfall {

/// On the hold-to-speed button "speed-btn": the game runs at double speed while the pointer is
/// held down on it, or while F (a gamepad's right shoulder button) is held, so that a mouse
/// player can go on steering. Neither the press nor the release changes anything while the
/// button is not interactable (fast forward runs), the game is paused or a dialog tagged "Popup"
/// is open. While the key holds, the button shows pressed.
class SpeedBtn : public engine::Component, public engine::UIPointerHandler {
 public:
  /// Time scale while the button is held.
  static constexpr float kHeldTimeScale = 2;

  /// Time scale 2.
  void OnPointerDown() override;
  /// Time scale back to 1, unless the key still holds it.
  void OnPointerUp() override;
  /// Each frame: the speed key, pressed and let go.
  void OnUpdate() override;

 private:
  bool MayChangeSpeed() const;
  void Hold();
  /// Back to normal speed once neither the pointer nor the key holds.
  void LetGo();

  bool pointerHolds_ = false;
  bool keyHolds_ = false;
};

}  // namespace brickfall
