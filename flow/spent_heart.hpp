#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace brickfall {

/// On the heart of the play scene's hearts counter: when a heart is spent, a heart flies out of
/// the counter to where the new ball is served, swelling and fading on its way, so that the
/// spent life is seen to go; with calm motion it only fades where it is. It watches the hearts
/// count of the game state; a count that rises (a reward) flies nothing.
class SpentHeart : public engine::Component {
 public:
  /// How long the flight takes, seconds of real time.
  static constexpr float kFlightSeconds = 0.9f;
  /// The heart's size at its largest, as a factor of the counter's heart.
  static constexpr float kSwell = 1.7f;

  /// Each frame: starts a flight when the count fell, and moves the heart in flight.
  void OnUpdate() override;

  /// The heart in flight; null when none flies.
  engine::GameObject* flying() const { return flight_.Get(); }

 private:
  /// Makes the flying heart over the counter's heart.
  void Launch();
  /// Where the new ball waits, in the canvas units of the heart's canvas.
  engine::Vec2 Destination() const;

  bool seen_ = false;
  int hearts_ = 0;
  engine::Ref<engine::GameObject> flight_;
  engine::Vec2 from_;
  engine::Vec2 to_;
  engine::Vec2 size_;
  float age_ = 0;
  /// Calm motion was on when the heart set out: it stays on the counter.
  bool calm_ = false;
};

}  // namespace brickfall
