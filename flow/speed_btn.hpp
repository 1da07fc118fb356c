#pragma once

#include "engine/core/component.hpp"
#include "engine/input/ui_pointer_handler.hpp"

namespace brickfall {

/// On the hold-to-speed button "speed-btn": the game runs at double speed while the pointer is
/// held down on it. Neither the press nor the release changes anything while the button is not
/// interactable (fast forward runs), the game is paused or a dialog tagged "Popup" is open.
class SpeedBtn : public engine::Component, public engine::UIPointerHandler {
 public:
  /// Time scale while the button is held.
  static constexpr float kHeldTimeScale = 2;

  /// Time scale 2.
  void OnPointerDown() override;
  /// Time scale back to 1.
  void OnPointerUp() override;

 private:
  bool MayChangeSpeed() const;
};

}  // namespace brickfall
