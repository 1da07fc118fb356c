#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace brickfall {

/// On every ball: the time a new ball waits before it can be aimed (while the level is being
/// built, after a spent heart, after a continue) is shown and not lost. While the ball waits
/// with its aiming control hidden, it is drawn faded with a turning ring of dashes round it, so
/// that it plainly is not ready yet; a press on the ball (or an aiming key) that begins during
/// the wait is remembered, and if it is still held when the aiming control shows, the control
/// takes it as the start of an aim (BallRouter asks HeldPress and HeldKey).
class LaunchWait : public engine::Component {
 public:
  /// Alpha of the waiting ball's sprite.
  static constexpr float kWaitingAlpha = 0.45f;
  /// How fast the ring turns, degrees per second of real time (clockwise).
  static constexpr float kRingTurnSpeed = 240;
  /// How far from the ball's centre a press counts as on the ball, world units (as the aiming
  /// control's own area).
  static constexpr float kPressRadius = 0.8f;

  /// The ball's aiming control; the wait lasts while it is hidden.
  engine::Ref<engine::GameObject> router;
  /// The turning ring shown during the wait.
  engine::Ref<engine::GameObject> ring;
  /// The ball's sprite, faded during the wait.
  engine::Ref<engine::SpriteRenderer> sprite;

  /// Each frame: the waiting looks while the wait lasts, and the press or key begun during it.
  void OnUpdate() override;

  /// Whether the ball waits with its aiming control hidden.
  bool NotReady() const;
  /// Whether a press that began on the ball during the wait is still held.
  bool HeldPress() const;
  /// Whether an aiming key that went down during the wait is still held.
  bool HeldKey() const;

 private:
  /// Shows or ends the waiting looks.
  void ShowWaiting(bool waiting);

  bool pressed_ = false;
  bool keyPressed_ = false;
  bool shown_ = false;
};

}  // namespace brickfall
