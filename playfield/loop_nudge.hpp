#pragma once

#include "engine/core/component.hpp"
#include "playfield/loop_watch.hpp"

namespace brickfall {

/// On every ball: when the ball has broken nothing for a long stretch and its path repeats
/// (LoopWatch), its direction is turned a little, so that the last bricks of a level are not
/// waited for round the same loop for minutes. The turn is a random angle from the game's
/// seeded random numbers, toward the unbroken brick nearest the ball's heading (either way at
/// random when none lies within 90° of it). It is applied in the frame after the contact that
/// found the loop, once the contact's own direction correction is done, and it keeps the ball
/// going up or down and left or right as it was.
class LoopNudge : public engine::Component {
 public:
  /// The size of the turn, degrees, drawn from the game's random numbers.
  static constexpr float kMinTurn = 4;
  static constexpr float kMaxTurn = 9;

  /// After each contact of the ball's body: tells the watch.
  void OnCollision(engine::GameObject& other) override;
  /// Each frame: applies a nudge that a contact found due.
  void OnUpdate() override;

  /// Nudges given so far; for the state dump and tests.
  int nudges() const { return nudges_; }

  /// `velocity` turned by `degrees` (positive: counter-clockwise), unless that would turn it
  /// across an axis: then it stays as it was.
  static engine::Vec2 Turned(engine::Vec2 velocity, float degrees);

 private:
  /// Whether the ball is in play (tagged "Ball" and still moved by its behaviour).
  bool InPlay() const;
  /// Which way to turn `velocity` toward the unbroken brick nearest its heading: 1
  /// counter-clockwise, -1 clockwise, 0 when none is within 90° of it.
  int TowardBricks(engine::Vec2 velocity) const;

  LoopWatch watch_;
  bool due_ = false;
  int nudges_ = 0;
};

}  // namespace brickfall
