#include "app/play_planner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/ball_path.hpp"

namespace brickfall {

namespace {

/// Launch directions tried, degrees from the x axis.
constexpr float kLowestLaunch = 15;
constexpr float kHighestLaunch = 165;
constexpr int kLaunchChoices = 38;
/// Places on the paddle tried: a few on its middle, where it bounces a ball like a mirror, and
/// more on each end, where its corners turn the ball; from this share of its half width out to
/// this share of the ball's radius past its end.
constexpr int kMiddleChoices = 3;
constexpr int kEndChoices = 8;
constexpr int kOffsetChoices = kMiddleChoices + 2 * kEndChoices;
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
                       float radius) {
  const float lineY = view.paddleTop() + radius;
  PathReturn back =
      BallPath::Follow(from, velocity, lineY, view.BoundsFor(radius), view.bricks(), kLookAhead);
  // A path still among the bricks after that many hits is busy breaking them.
  bool safe = !back.valid || Catchable(view, back.x, radius);
  // A steep path comes back sooner than a flat one.
  bool steep = std::fabs(velocity.y) > 2;
  return (safe ? 4 : 0) + (back.breaks > 0 ? 2 : 0) + (steep ? 1 : 0);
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

float PlayPlanner::ChooseLaunchAngle(const FieldView& view, engine::Vec2 from, float radius) {
  int scores[kLaunchChoices] = {};
  auto angleOf = [](int i) {
    return kLowestLaunch + (kHighestLaunch - kLowestLaunch) * float(i) / (kLaunchChoices - 1);
  };
  for (int i = 0; i < kLaunchChoices; ++i) {
    scores[i] = std::numeric_limits<int>::max();
    for (float spread : {-kLaunchSpread, 0.0f, kLaunchSpread}) {
      float radians = (angleOf(i) + spread) / engine::kDegreesPerRadian;
      engine::Vec2 velocity{std::cos(radians) * kBallSpeed, std::sin(radians) * kBallSpeed};
      scores[i] = std::min(scores[i], Score(view, from, velocity, radius));
    }
  }
  int pick = PickBest(scores, kLaunchChoices);
  // A little spread within the chosen step, so no two launches are quite alike.
  float step = (kHighestLaunch - kLowestLaunch) / (kLaunchChoices - 1);
  return std::clamp(angleOf(pick) + (Uniform() - 0.5f) * step * 0.5f, kLowestLaunch,
                    kHighestLaunch);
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

float PlayPlanner::ChooseOffset(const FieldView& view, float crossX, float crossTime,
                                engine::Vec2 velocity, float radius, bool stuck) {
  const float halfWidth = view.paddleHalfWidth();
  const float lineY = view.paddleTop() + radius;
  int scores[kOffsetChoices];
  int reachable[kOffsetChoices];
  auto offsetOf = [&](int i) {
    if (i < kMiddleChoices) return halfWidth * 0.4f * float(i - kMiddleChoices / 2);
    int end = (i - kMiddleChoices) % kEndChoices;
    float side = i - kMiddleChoices < kEndChoices ? -1.0f : 1.0f;
    float from = halfWidth * kEndFrom;
    float to = halfWidth + radius * kEndBeyond;
    return side * (from + (to - from) * float(end) / (kEndChoices - 1));
  };
  for (int i = 0; i < kOffsetChoices; ++i) {
    scores[i] = reachable[i] = -1;
    float paddleX = crossX - offsetOf(i);
    if (paddleX < view.paddleMinX() || paddleX > view.paddleMaxX()) continue;
    if (std::fabs(paddleX - view.paddlePosition().x) > kPaddleSpeed * crossTime + 0.05f) continue;
    engine::Vec2 leaving;
    if (!LeavingVelocity(view, paddleX, crossX, velocity, radius, leaving)) continue;
    reachable[i] = 0;
    // The worst of the meetings a little to either side.
    scores[i] = std::numeric_limits<int>::max();
    for (float spread : {-kMeetingSpread, 0.0f, kMeetingSpread}) {
      float at = crossX + spread;
      int score = 0;
      if (LeavingVelocity(view, paddleX, at, velocity, radius, leaving) && leaving.y > 0) {
        score = Score(view, {at, lineY}, leaving, radius);
      }
      scores[i] = std::min(scores[i], score);
    }
  }
  int pick = -1;
  if (!stuck || Uniform() >= kBlindShare) pick = PickBest(scores, kOffsetChoices);
  if (pick < 0) pick = PickBest(reachable, kOffsetChoices);
  if (pick < 0) {
    // The paddle cannot get there in time: meet the ball as near the middle as it can.
    return crossX - std::clamp(crossX, view.paddleMinX(), view.paddleMaxX());
  }
  return offsetOf(pick);
}

}  // namespace brickfall
