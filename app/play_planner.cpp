#include "app/play_planner.hpp"

#include <algorithm>
#include <cmath>

#include "app/ball_path.hpp"

namespace brickfall {

namespace {

/// Launch directions tried, degrees from the x axis.
constexpr float kLowestLaunch = 15;
constexpr float kHighestLaunch = 165;
constexpr int kLaunchChoices = 38;
/// Places on the paddle tried, as fractions of its half width.
constexpr float kWidestOffset = 0.9f;
constexpr int kOffsetChoices = 13;
/// While stuck, the share of choices made blind, among every place the paddle can reach.
constexpr float kBlindShare = 0.5f;

bool HitsBreakable(const FieldView& view, engine::Vec2 from, engine::Vec2 velocity, float radius,
                   float stopY) {
  PathHit hit = BallPath::Cast(from, velocity, stopY, view.BoundsFor(radius), view.bricks());
  return hit.box >= 0 && view.bricks()[std::size_t(hit.box)].breakable;
}

}  // namespace

int PlayPlanner::PickMarked(const bool* marked, int count) {
  int total = int(std::count(marked, marked + count, true));
  if (total == 0) return -1;
  int pick = std::min(total - 1, int(Uniform() * float(total)));
  for (int i = 0; i < count; ++i) {
    if (marked[i] && pick-- == 0) return i;
  }
  return -1;
}

float PlayPlanner::ChooseLaunchAngle(const FieldView& view, engine::Vec2 from, float radius) {
  bool good[kLaunchChoices] = {};
  auto angleOf = [](int i) {
    return kLowestLaunch + (kHighestLaunch - kLowestLaunch) * float(i) / (kLaunchChoices - 1);
  };
  for (int i = 0; i < kLaunchChoices; ++i) {
    float radians = angleOf(i) / engine::kDegreesPerRadian;
    engine::Vec2 velocity{std::cos(radians) * kBallSpeed, std::sin(radians) * kBallSpeed};
    good[i] = HitsBreakable(view, from, velocity, radius, from.y - 0.01f);
  }
  int pick = PickMarked(good, kLaunchChoices);
  // Nothing in reach: any way up, away from the straight line up.
  if (pick < 0) return 30 + 120 * Uniform();
  // A little spread within the chosen step, so no two launches are quite alike.
  float step = (kHighestLaunch - kLowestLaunch) / (kLaunchChoices - 1);
  return std::clamp(angleOf(pick) + (Uniform() - 0.5f) * step * 0.5f, kLowestLaunch,
                    kHighestLaunch);
}

engine::Vec2 PlayPlanner::LeavingVelocity(const FieldView& view, float paddleX, float crossX,
                                          engine::Vec2 velocity, float radius) {
  const std::vector<engine::Vec2>& outline = view.paddleOutline();
  if (outline.empty()) return BallPath::Bounce(velocity, {0, 1});
  std::vector<engine::Vec2> placed(outline);
  float shift = paddleX - view.paddlePosition().x;
  for (engine::Vec2& point : placed) point.x += shift;
  engine::Vec2 normal = BallPath::ContactNormal(placed, crossX, radius);
  return BallPath::Bounce(velocity, normal);
}

float PlayPlanner::ChooseOffset(const FieldView& view, float crossX, float crossTime,
                                engine::Vec2 velocity, float radius, bool stuck) {
  const float halfWidth = view.paddleHalfWidth();
  const float lineY = view.paddleTop() + radius;
  bool reachable[kOffsetChoices] = {};
  bool good[kOffsetChoices] = {};
  auto offsetOf = [&](int i) {
    return halfWidth * kWidestOffset * (2 * float(i) / (kOffsetChoices - 1) - 1);
  };
  for (int i = 0; i < kOffsetChoices; ++i) {
    float paddleX = crossX - offsetOf(i);
    if (paddleX < view.paddleMinX() || paddleX > view.paddleMaxX()) continue;
    if (std::fabs(paddleX - view.paddlePosition().x) > kPaddleSpeed * crossTime + 0.05f) continue;
    reachable[i] = true;
    engine::Vec2 leaving = LeavingVelocity(view, paddleX, crossX, velocity, radius);
    if (leaving.y <= 0) continue;
    good[i] = HitsBreakable(view, {crossX, lineY}, leaving, radius, lineY - 0.01f);
  }
  int pick = -1;
  if (!stuck || Uniform() >= kBlindShare) pick = PickMarked(good, kOffsetChoices);
  if (pick < 0) pick = PickMarked(reachable, kOffsetChoices);
  if (pick < 0) {
    // The paddle cannot get there in time: meet the ball as near the middle as it can.
    return crossX - std::clamp(crossX, view.paddleMinX(), view.paddleMaxX());
  }
  return offsetOf(pick);
}

}  // namespace brickfall
