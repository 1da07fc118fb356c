#include "autoplay/play_planner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autoplay/ball_path.hpp"

namespace brickfall {

namespace {

/// Launch directions tried, degrees from the x axis.
constexpr float kLowestLaunch = 15;
constexpr float kHighestLaunch = 165;
/// Places on the paddle tried: a few on its middle, where it bounces a ball like a mirror, and
/// more on each end, where its corners turn the ball; from this share of its half width out to
/// this share of the ball's radius past its end.
constexpr int kMiddleChoices = 3;
constexpr int kEndChoices = 8;
static_assert(kMiddleChoices + 2 * kEndChoices == PlayPlanner::kMeetingChoices);
constexpr float kEndFrom = 0.85f;
constexpr float kEndBeyond = 0.35f;
/// Brick hits followed when judging a path.
constexpr int kLookAhead = 3;
/// The paddle meets a ball a little off where it is foreseen (the ball moves in steps): each
/// place is judged by its worst outcome within this distance, world units.
constexpr float kMeetingSpread = 0.03f;
/// Likewise each launch direction within this many degrees.
constexpr float kLaunchSpread = 1;
/// How far back along a ball's path its meeting with the paddle is followed, world units.
constexpr float kLeadIn = 1.0f;
/// While stuck, the share of choices made blind, among every place the paddle can reach.
constexpr float kBlindShare = 0.5f;
/// Share of the paddle's half width (and the ball's radius) beyond its reach that still meets
/// a ball.
constexpr float kEdgeReach = 0.6f;

}  // namespace

bool PlayPlanner::Catchable(const FieldView& view, float x, float radius) {
  float reach = (view.paddleHalfWidth() + radius) * kEdgeReach;
  return x >= view.paddleMinX() - reach && x <= view.paddleMaxX() + reach;
}

int PlayPlanner::Score(const FieldView& view, engine::Vec2 from, engine::Vec2 velocity,
                       float radius, bool breakingFirst) {
  const float lineY = view.paddleTop() + radius;
  PathReturn back =
      BallPath::Follow(from, velocity, lineY, view.BoundsFor(radius), view.bricks(), kLookAhead);
  // A path still among the bricks after that many hits is busy breaking them.
  bool safe = !back.valid || Catchable(view, back.x, radius);
  // A steep path comes back sooner than a flat one.
  bool steep = std::fabs(velocity.y) > 2;
  bool breaks = back.breaks > 0;
  if (breakingFirst) return (breaks ? 4 : 0) + (safe ? 2 : 0) + (steep ? 1 : 0);
  return (safe ? 4 : 0) + (breaks ? 2 : 0) + (steep ? 1 : 0);
}

int PlayPlanner::PickBest(const int* scores, int count) {
  int best = *std::max_element(scores, scores + count);
  if (best < 0) return -1;
  int total = int(std::count(scores, scores + count, best));
  int pick = std::min(total - 1, int(Uniform() * float(total)));
  for (int i = 0; i < count; ++i) {
    if (scores[i] == best && pick-- == 0) return i;
  }
  return -1;
}

bool PlayPlanner::LeavingVelocity(const FieldView& view, float paddleX, float crossX,
                                  engine::Vec2 velocity, float radius, engine::Vec2& leaving) {
  const std::vector<engine::Vec2>& outline = view.paddleOutline();
  if (outline.empty()) {
    leaving = BallPath::Bounce(velocity, {0, 1});
    return std::fabs(crossX - paddleX) <= view.paddleHalfWidth();
  }
  std::vector<engine::Vec2> placed(outline);
  float shift = paddleX - view.paddlePosition().x;
  for (engine::Vec2& point : placed) point.x += shift;
  // Followed from a little way back along its path, past the paddle's corners.
  engine::Vec2 from =
      engine::Vec2{crossX, view.paddleTop() + radius} - velocity.Normalized() * kLeadIn;
  engine::Vec2 normal;
  if (!BallPath::ContactNormal(placed, from, velocity, radius, normal)) return false;
  leaving = BallPath::Bounce(velocity, normal);
  return true;
}

void PlayPlanner::StartLaunch(const FieldView& view, engine::Vec2 from, float radius) {
  kind_ = Kind::kLaunch;
  judgingBreakingFirst_ = breakingFirst_;
  view_ = view;
  from_ = from;
  radius_ = radius;
  next_ = 0;
  count_ = kLaunchChoices;
}

void PlayPlanner::StartMeeting(const FieldView& view, float crossX, float crossTime,
                               engine::Vec2 velocity, float radius, bool stuck) {
  kind_ = Kind::kMeeting;
  judgingBreakingFirst_ = breakingFirst_;
  view_ = view;
  crossX_ = crossX;
  crossTime_ = crossTime;
  velocity_ = velocity;
  radius_ = radius;
  stuck_ = stuck;
  next_ = 0;
  count_ = kMeetingChoices;
}

bool PlayPlanner::Work(int candidates) {
  if (kind_ == Kind::kNone) return false;
  for (; candidates > 0 && next_ < count_; --candidates, ++next_) {
    if (kind_ == Kind::kLaunch) {
      JudgeLaunch(next_);
    } else {
      JudgeMeeting(next_);
    }
  }
  if (next_ < count_) return false;
  if (kind_ != Kind::kNone) Finish();
  return true;
}

float PlayPlanner::LaunchAngleOf(int i) const {
  return kLowestLaunch + (kHighestLaunch - kLowestLaunch) * float(i) / (kLaunchChoices - 1);
}

float PlayPlanner::OffsetOf(int i) const {
  const float halfWidth = view_.paddleHalfWidth();
  if (i < kMiddleChoices) return halfWidth * 0.4f * float(i - kMiddleChoices / 2);
  int end = (i - kMiddleChoices) % kEndChoices;
  float side = i - kMiddleChoices < kEndChoices ? -1.0f : 1.0f;
  float from = halfWidth * kEndFrom;
  float to = halfWidth + radius_ * kEndBeyond;
  return side * (from + (to - from) * float(end) / (kEndChoices - 1));
}

void PlayPlanner::JudgeLaunch(int i) {
  // The worst of the directions a little to either side.
  scores_[i] = std::numeric_limits<int>::max();
  for (float spread : {-kLaunchSpread, 0.0f, kLaunchSpread}) {
    float radians = (LaunchAngleOf(i) + spread) / engine::kDegreesPerRadian;
    engine::Vec2 velocity{std::cos(radians) * kBallSpeed, std::sin(radians) * kBallSpeed};
    scores_[i] =
        std::min(scores_[i], Score(view_, from_, velocity, radius_, judgingBreakingFirst_));
  }
}

void PlayPlanner::JudgeMeeting(int i) {
  scores_[i] = reachable_[i] = -1;
  const float paddleX = crossX_ - OffsetOf(i);
  if (paddleX < view_.paddleMinX() || paddleX > view_.paddleMaxX()) return;
  if (std::fabs(paddleX - view_.paddlePosition().x) > kPaddleSpeed * crossTime_ + 0.05f) return;
  engine::Vec2 leaving;
  if (!LeavingVelocity(view_, paddleX, crossX_, velocity_, radius_, leaving)) return;
  reachable_[i] = 0;
  // The worst of the meetings a little to either side.
  const float lineY = view_.paddleTop() + radius_;
  scores_[i] = std::numeric_limits<int>::max();
  for (float spread : {-kMeetingSpread, 0.0f, kMeetingSpread}) {
    float at = crossX_ + spread;
    int score = 0;
    if (LeavingVelocity(view_, paddleX, at, velocity_, radius_, leaving) && leaving.y > 0) {
      score = Score(view_, {at, lineY}, leaving, radius_, judgingBreakingFirst_);
    }
    scores_[i] = std::min(scores_[i], score);
  }
}

void PlayPlanner::Finish() {
  if (kind_ == Kind::kLaunch) {
    int pick = PickBest(scores_, kLaunchChoices);
    // A little spread within the chosen step, so no two launches are quite alike.
    float step = (kHighestLaunch - kLowestLaunch) / (kLaunchChoices - 1);
    choice_ = std::clamp(LaunchAngleOf(pick) + (Uniform() - 0.5f) * step * 0.5f, kLowestLaunch,
                         kHighestLaunch);
  } else {
    int pick = -1;
    if (!stuck_ || Uniform() >= kBlindShare) pick = PickBest(scores_, kMeetingChoices);
    if (pick < 0) pick = PickBest(reachable_, kMeetingChoices);
    // The paddle cannot get there in time: meet the ball as near the middle as it can.
    choice_ = pick >= 0 ? OffsetOf(pick)
                        : crossX_ - std::clamp(crossX_, view_.paddleMinX(), view_.paddleMaxX());
  }
  kind_ = Kind::kNone;
}

float PlayPlanner::ChooseLaunchAngle(const FieldView& view, engine::Vec2 from, float radius) {
  StartLaunch(view, from, radius);
  Work(kLaunchChoices);
  return choice_;
}

float PlayPlanner::ChooseOffset(const FieldView& view, float crossX, float crossTime,
                                engine::Vec2 velocity, float radius, bool stuck) {
  StartMeeting(view, crossX, crossTime, velocity, radius, stuck);
  Work(kMeetingChoices);
  return choice_;
}

}  // namespace brickfall
