#pragma once

#include <cstdint>
#include <random>

#include "app/field_view.hpp"
#include "platform/math.hpp"

namespace brickfall {

/// The built-in player's choices: which way to launch a ball, where on the paddle to meet a
/// falling ball so it flies back toward a brick, and which falling drop or capsule is worth
/// fetching before the ball comes down. Each choice looks ahead along the ball's path
/// (BallPath) through the bricks on screen and picks at random among the good ones, so the
/// player does not keep flying the same path. Random draws come from its own generator, so the
/// game's own random numbers are the same with or without the player.
class PlayPlanner {
 public:
  /// The paddle's top speed, world units per second of game time.
  static constexpr float kPaddleSpeed = 20;
  /// The ball's regulated speed, world units per second.
  static constexpr float kBallSpeed = 4;

  explicit PlayPlanner(std::uint32_t seed) : random_(seed) {}

  /// A launch direction, degrees from the screen's x axis (between 15 and 165), for a ball
  /// whose centre is at `from`. `view` must hold the bricks (FieldView::CaptureBricks).
  float ChooseLaunchAngle(const FieldView& view, engine::Vec2 from, float radius);

  /// Where a ball should meet the paddle, world units from the paddle's centre (positive: right
  /// of it), for a ball that will cross the paddle's line at world x `crossX` in `crossTime`
  /// seconds with `velocity`. `view` must hold the bricks. With `stuck` (no brick broke for a
  /// long time) it tries paths it would otherwise pass over.
  float ChooseOffset(const FieldView& view, float crossX, float crossTime, engine::Vec2 velocity,
                     float radius, bool stuck);

  /// Whether a ball that comes down at `velocity` through world x `crossX` at the paddle's
  /// line meets the paddle while the paddle's centre is at `paddleX`, and the velocity it
  /// leaves with.
  static bool LeavingVelocity(const FieldView& view, float paddleX, float crossX,
                              engine::Vec2 velocity, float radius, engine::Vec2& leaving);

  /// Whether the paddle can meet a ball that comes down at world x `x`.
  static bool Catchable(const FieldView& view, float x, float radius);
  /// How good a ball's path from `from` is, higher is better: it comes back where the paddle
  /// meets it easily (8), is still among the bricks after several hits (6) or comes back where
  /// the paddle only just reaches (4); and it breaks a brick (2); and it is steep, so it comes
  /// back soon (1).
  static int Score(const FieldView& view, engine::Vec2 from, engine::Vec2 velocity, float radius);

  /// A uniform random number in [0, 1), the same on every standard library.
  float Uniform() { return float(random_() >> 8) * (1.0f / 16777216.0f); }

 private:
  /// The index of a random one of the highest scores; -1 when every score is negative.
  int PickBest(const int* scores, int count);

  std::mt19937 random_;
};

}  // namespace brickfall
