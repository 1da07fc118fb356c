#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"

namespace brickfall {

/// On the paddle's parent: moves the paddle after the pointer (the mouse, with no button held,
/// or a single finger), within a band of the screen, at a bounded speed. ← → (A D, a gamepad's
/// stick) steer it too, at the same speed; the pointer takes over again when it moves. Switched
/// off, the paddle stays where it is.
class PlatformPointerPursuer : public engine::Component {
 public:
  /// The band the paddle's centre keeps to, viewport x fractions.
  static constexpr float kMinViewportX = 0.18f;
  static constexpr float kMaxViewportX = 0.8f;
  /// The paddle's height, viewport y fraction.
  static constexpr float kViewportY = 0.17f;
  /// Top speed, world units per second of game time.
  static constexpr float kTopSpeed = 20;

  /// Turns the pointer's screen position into the world; set in the scene.
  engine::Ref<engine::Camera> mainCamera;
  /// The paddle that is moved; set in the scene.
  engine::Ref<engine::GameObject> platform;
  /// True on a touch platform (a phone), where fingers steer instead of the mouse.
  bool isOnAndroid = false;

  void OnStart() override;
  /// Each frame while enabled and not paused: moves the paddle after the keys or the pointer.
  void OnUpdate() override;

 private:
  /// True from a steering key until the pointer moves.
  bool keySteering_ = false;
  /// Where the pointer was when the keys last steered, screen pixels.
  engine::Vec2 steeringPointer_;
};

}  // namespace brickfall
