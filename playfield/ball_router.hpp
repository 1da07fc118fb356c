#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer_handler.hpp"

namespace brickfall {

/// The aiming control of a waiting ball: the player presses on it, drags to turn the arrow and
/// releases; the ball then leaves along the arrow, the paddle starts following the pointer and
/// the power-up spawner is switched on. The arrow never points down or level. Space or Enter
/// (a gamepad's A) aims too: held, ← → turn the arrow; let go, the ball leaves.
class BallRouter : public engine::Component, public engine::PointerHandler {
 public:
  /// The arrow's range under keys and gamepad, degrees (0: right, 90: straight up).
  static constexpr float kMinKeyAngle = 10;
  static constexpr float kMaxKeyAngle = 170;
  /// How fast ← → turn the arrow, degrees per second of game time.
  static constexpr float kKeyTurnSpeed = 90;
  /// The farthest the arrow's picture reaches from the ball's centre, whichever way it points,
  /// world units (its tip is 1.39 units out, and it is 0.3 wide); what must stay clear of it
  /// keeps beyond this.
  static constexpr float kArrowReach = 1.4f;

  /// The ball this control launches.
  engine::Ref<engine::GameObject> ball;
  /// The arrow; its rotation is the aimed direction (0 degrees: right, along the screen's x).
  engine::Ref<engine::GameObject> arrow;
  /// The hint shown while the control waits for a press.
  engine::Ref<engine::GameObject> routerIndicator;
  /// True on a touch platform (a phone).
  bool isOnAndroid = false;
  /// True from an accepted press until the launch.
  bool touching = false;

  void OnStart() override;
  /// Each time the control shows: the hint, and a press or aiming key held since the ball's
  /// wait (LaunchWait) starts the aim.
  void OnEnabled() override;
  void OnUpdate() override;
  void OnPointerPressed() override;
  void OnPointerReleased() override;

  /// Keyboard and gamepad aiming: starts aiming as a press would (not while paused).
  void BeginKeyAim();
  /// Turns the arrow by `degrees` (positive: counter-clockwise), kept between 10 and 170
  /// degrees so that it never points down or level.
  void TurnArrow(float degrees);
  /// Lets go of a keyboard aim: the ball leaves along the arrow.
  void EndKeyAim();

 private:
  /// Space or Enter held aims, ← → turn the arrow, letting go launches.
  void FollowKeys(const engine::Input& input);
  /// Hides the arrow and shows the hint again: the aim is dropped, nothing launches.
  void CancelAim();
  /// The release of an aim that is not over the user interface.
  void Launch();
  /// Starts an aim with a press that began before the control showed.
  void BeginHeldPressAim();
  /// True while a key or gamepad button (not the pointer) aims.
  bool keyAiming_ = false;
  /// True while the pointer aims with a press taken over from the ball's wait.
  bool heldPress_ = false;
  /// Whether the game was paused in the previous frame.
  bool pausedLastFrame_ = false;

  /// Whether the pointer (or on a phone the first finger) is over the user interface.
  bool PointerOverUI() const;
};

}  // namespace brickfall
