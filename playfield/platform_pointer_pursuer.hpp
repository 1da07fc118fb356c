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
///
/// The pointer counts within a band of the screen's width (18 % to 80 %), and that band is
/// spread over the whole of the paddle's reach: with the pointer at an end of the band, the
/// paddle's edge touches that wall, so that a ball running down a wall can be caught.
class PlatformPointerPursuer : public engine::Component {
 public:
  /// The band of the pointer, viewport x fractions.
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

  /// Where the paddle's centre goes for the pointer at `pointerX`, both viewport x fractions,
  /// for a paddle `halfWidth` wide on each side (a viewport fraction): the pointer's band,
  /// [kMinViewportX, kMaxViewportX], is stretched over [halfWidth, 1 − halfWidth].
  static float PaddleViewportX(float pointerX, float halfWidth);
  /// The pointer's place, inside its band, that sends the paddle's centre to `paddleX`; the
  /// inverse of PaddleViewportX for a paddle within its reach.
  static float PointerViewportX(float paddleX, float halfWidth);
  /// Half the width of `paddle`'s collider as a fraction of `camera`'s view; 0 without one.
  static float HalfWidthInViewport(const engine::GameObject& paddle, const engine::Camera& camera);

 private:
  /// True from a steering key until the pointer moves.
  bool keySteering_ = false;
  /// Where the pointer was when the keys last steered, screen pixels.
  engine::Vec2 steeringPointer_;
};

}  // namespace brickfall
