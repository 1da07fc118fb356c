#pragma once

#include <cstdint>
#include <random>

#include "autoplay/field_view.hpp"
#include "engine/core/math.hpp"

namespace brickfall {

/// The built-in player's choices: which way to launch a ball, and where on the paddle to meet
/// a falling ball so that it flies back toward a brick and comes down again where the paddle
/// can reach it. Each candidate is judged by following the ball's path (BallPath) through the
/// bricks on screen, and the choice falls at random among the best, so the player does not
/// keep flying the same path.
///
/// A choice is made over several frames: Start... keeps a copy of the field, and each Work call
/// judges a few candidates, so that no frame pays for the whole look ahead. Random draws come
/// from the planner's own generator, so the game's random numbers are the same with or without
/// the player.
class PlayPlanner {
 public:
  /// The paddle's top speed, world units per second of game time.
  static constexpr float kPaddleSpeed = 20;
  /// The ball's regulated speed, world units per second.
  static constexpr float kBallSpeed = 4;
  /// Candidates judged.
  static constexpr int kLaunchChoices = 38;
  static constexpr int kMeetingChoices = 19;

  explicit PlayPlanner(std::uint32_t seed) : random_(seed) {}

  /// Starts choosing a launch direction for a ball whose centre is at `from`. `view` must hold
  /// the bricks (FieldView::CaptureBricks).
  void StartLaunch(const FieldView& view, engine::Vec2 from, float radius);
  /// Starts choosing where on the paddle to meet a ball that will cross the paddle's line at
  /// world x `crossX` in `crossTime` seconds of game time with `velocity`. `view` must hold the
  /// bricks. With `stuck` (no brick broke for a long time) it tries paths it would otherwise
  /// pass over.
  void StartMeeting(const FieldView& view, float crossX, float crossTime, engine::Vec2 velocity,
                    float radius, bool stuck);
  /// Judges up to `candidates` more candidates; true once the choice is made.
  bool Work(int candidates);
  /// Whether a choice is under way.
  bool busy() const { return kind_ != Kind::kNone && next_ < count_; }
  /// The choice: a launch direction in degrees from the screen's x axis (15 to 165), or where
  /// the ball should meet the paddle in world units from the paddle's centre (positive: right
  /// of it). Valid once Work has answered true.
  float choice() const { return choice_; }

  /// StartLaunch and Work to the end.
  float ChooseLaunchAngle(const FieldView& view, engine::Vec2 from, float radius);
  /// StartMeeting and Work to the end.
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
  /// can meet it, or is still among the bricks after several hits (4); it breaks a brick (2);
  /// it is steep, so it comes back soon (1). With `breakingFirst` the first two swap weights.
  static int Score(const FieldView& view, engine::Vec2 from, engine::Vec2 velocity, float radius,
                   bool breakingFirst = false);
  /// Whether the choices started from now on put breaking a brick before a safe return: for a
  /// player with hearts to spare who has broken nothing for a long time.
  void SetBreakingFirst(bool breakingFirst) { breakingFirst_ = breakingFirst; }

  /// A uniform random number in [0, 1), the same on every standard library.
  float Uniform() { return float(random_() >> 8) * (1.0f / 16777216.0f); }

 private:
  enum class Kind { kNone, kLaunch, kMeeting };

  float LaunchAngleOf(int i) const;
  float OffsetOf(int i) const;
  void JudgeLaunch(int i);
  void JudgeMeeting(int i);
  void Finish();
  /// The index of a random one of the highest of `scores`; -1 when every one is negative.
  int PickBest(const int* scores, int count);

  std::mt19937 random_;
  Kind kind_ = Kind::kNone;
  FieldView view_;
  engine::Vec2 from_;
  engine::Vec2 velocity_;
  float crossX_ = 0;
  float crossTime_ = 0;
  float radius_ = 0;
  bool stuck_ = false;
  bool breakingFirst_ = false;
  bool judgingBreakingFirst_ = false;
  int next_ = 0;
  int count_ = 0;
  int scores_[kLaunchChoices] = {};
  int reachable_[kLaunchChoices] = {};
  float choice_ = 0;
};

}  // namespace brickfall
