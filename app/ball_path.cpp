/*
 * Follows a ball's centre by working out whole straight legs at once instead of stepping through
 * time. Crossing and Cast share one scheme: NextLeg finds which wall or height is reached first,
 * Inside keeps the new position within the bounds, and Turn reverses the velocity for the next
 * leg. Cast also tests the boxes against each leg before moving on. Both wall and surface bounces
 * end in Corrected, so a predicted direction gets the same adjustment either way. No state is kept
 * between calls.
 */
#include "app/ball_path.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brickfall {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Speeds, displacements and slopes nearer to zero than this are not divided by.
constexpr float kTiny = 1e-6f;

/// The game's thresholds: a slower vertical or horizontal speed is set to exactly 1.
constexpr float kFlatVertical = 2.9f;
constexpr float kFlatHorizontal = 1.9f;

/// One straight leg of a path: from `from` for `time` seconds, and what ends it.
struct Leg {
  float time = kInfinity;
  enum class End { kNone, kSide, kTop, kLine } end = End::kNone;
};

Leg NextLeg(engine::Vec2 from, engine::Vec2 velocity, float lineY, const PathBounds& bounds) {
  Leg leg;
  auto consider = [&](float time, Leg::End end) {
    // A negative time means the target lies behind the motion and is dropped. On a tie the earlier
    // candidate stays, so a side wall wins over the top in an exact corner; the top then ends the
    // next leg after no time.
    if (time >= 0 && time < leg.time) leg = {time, end};
  };
  if (velocity.x > kTiny) consider((bounds.right - from.x) / velocity.x, Leg::End::kSide);
  if (velocity.x < -kTiny) consider((bounds.left - from.x) / velocity.x, Leg::End::kSide);
  if (velocity.y > kTiny) consider((bounds.top - from.y) / velocity.y, Leg::End::kTop);
  if (velocity.y < -kTiny) consider((lineY - from.y) / velocity.y, Leg::End::kLine);
  return leg;
}

/// Turns the velocity at the end of a leg that met a wall.
engine::Vec2 Turn(engine::Vec2 velocity, Leg::End end) {
  float speed = velocity.Length();
  if (end == Leg::End::kSide) velocity.x = -velocity.x;
  if (end == Leg::End::kTop) velocity.y = -velocity.y;
  return BallPath::Corrected(velocity, speed);
}

engine::Vec2 Inside(engine::Vec2 point, const PathBounds& bounds) {
  // Rounding can put the centre slightly past a wall, which would make the time to it negative and
  // lose that wall in NextLeg. There is no lower limit, because the bottom is open.
  return {std::clamp(point.x, bounds.left, bounds.right), std::min(point.y, bounds.top)};
}

}  // namespace

engine::Vec2 BallPath::Corrected(engine::Vec2 velocity, float speed) {
  // A zero component becomes 1 here and then fails the next test, so it counts as positive. For
  // (6, -2) the vector becomes (6, -1), and rescaling to the old speed of about 6.32 gives roughly
  // (6.24, -1.04). Neither component is zero afterwards, so there is a direction to normalize.
  if (velocity.y >= 0 && velocity.y <= kFlatVertical) velocity.y = 1;
  if (velocity.y >= -kFlatVertical && velocity.y <= 0) velocity.y = -1;
  if (velocity.x >= 0 && velocity.x <= kFlatHorizontal) velocity.x = 1;
  if (velocity.x >= -kFlatHorizontal && velocity.x <= 0) velocity.x = -1;
  return velocity.Normalized() * speed;
}

engine::Vec2 BallPath::Bounce(engine::Vec2 velocity, engine::Vec2 normal) {
  float along = velocity.x * normal.x + velocity.y * normal.y;
  // A negative dot product means the ball is heading into the surface; one already leaving is not
  // turned back. For (3, -4) on normal (0, 1) the dot product is -4, and the result is (3, 4).
  engine::Vec2 mirrored = along < 0 ? velocity - normal * (2 * along) : velocity;
  return Corrected(mirrored, velocity.Length());
}

PathCrossing BallPath::Crossing(engine::Vec2 from, engine::Vec2 velocity, float lineY,
                                const PathBounds& bounds) {
  engine::Vec2 at = Inside(from, bounds);
  float time = 0;
  // A descending ball already below the line would get a negative time from NextLeg, so it is
  // answered here as an immediate crossing.
  if (at.y <= lineY && velocity.y < 0) return {true, at.x, 0, velocity};
  // The bound is inclusive: 24 bounces give 25 legs, the last one starting after the final bounce.
  for (int bounce = 0; bounce <= kMaxBounces; ++bounce) {
    Leg leg = NextLeg(at, velocity, lineY, bounds);
    if (leg.end == Leg::End::kNone) return {};
    at = Inside(at + velocity * leg.time, bounds);
    time += leg.time;
    if (leg.end == Leg::End::kLine) return {true, at.x, time, velocity};
    velocity = Turn(velocity, leg.end);
  }
  return {};
}

PathHit BallPath::Cast(engine::Vec2 from, engine::Vec2 velocity, float stopY,
                       const PathBounds& bounds, const std::vector<PathBox>& boxes) {
  engine::Vec2 at = Inside(from, bounds);
  float time = 0;
  for (int bounce = 0; bounce <= kMaxBounces; ++bounce) {
    Leg leg = NextLeg(at, velocity, stopY, bounds);
    if (leg.end == Leg::End::kNone) return {-1, time};
    // The displacement of the whole leg, so that the fractions SegmentEntersBox returns are also
    // fractions of the leg's time.
    engine::Vec2 delta = velocity * leg.time;
    int nearest = -1;
    float nearestAt = kInfinity;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      float enters = SegmentEntersBox(at, delta, boxes[i]);
      // Boxes entered at the same moment resolve to the lowest index.
      if (enters >= 0 && enters < nearestAt) {
        nearest = int(i);
        nearestAt = enters;
      }
    }
    // Boxes are judged before the end of the leg, so a box entered just at the wall still counts.
    // A hit at fraction 0.4 of a 0.5 s leg that began at 1 s is reported at 1.2 s.
    if (nearest >= 0) return {nearest, time + nearestAt * leg.time};
    at = Inside(at + delta, bounds);
    time += leg.time;
    if (leg.end == Leg::End::kLine) return {-1, time};
    velocity = Turn(velocity, leg.end);
  }
  return {-1, time};
}

// Narrows the range of fractions lying between the box's edges, one axis at a time. From (0, 0)
// along (4, 2), a box from (1, 0) to (2, 3) gives 0.25 to 0.5 on x and 0 to 1.5 on y, so the
// segment enters at 0.25.
float BallPath::SegmentEntersBox(engine::Vec2 from, engine::Vec2 delta, const PathBox& box) {
  float enter = 0;
  float leave = 1;
  const float start[2] = {from.x, from.y};
  const float step[2] = {delta.x, delta.y};
  const float low[2] = {box.min.x, box.min.y};
  const float high[2] = {box.max.x, box.max.y};
  for (int axis = 0; axis < 2; ++axis) {
    // With almost no movement on an axis, the start must already lie between the box's edges
    // there; it then sets no limit on the range.
    if (std::fabs(step[axis]) < kTiny) {
      if (start[axis] < low[axis] || start[axis] > high[axis]) return -1;
      continue;
    }
    float a = (low[axis] - start[axis]) / step[axis];
    float b = (high[axis] - start[axis]) / step[axis];
    // Moving in the negative direction meets the high edge first.
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    // Equal values pass, so grazing a corner counts as entering.
    if (enter > leave) return -1;
  }
  return enter;
}

engine::Vec2 BallPath::ContactNormal(const std::vector<engine::Vec2>& outline, float centreX,
                                     float radius) {
  // The highest centre height at which the ball touches each corner and each upward face.
  float best = -kInfinity;
  engine::Vec2 normal{0, 1};
  const std::size_t count = outline.size();
  for (std::size_t i = 0; i < count; ++i) {
    engine::Vec2 a = outline[i];
    engine::Vec2 b = outline[(i + 1) % count];
    float dx = centreX - a.x;
    if (std::fabs(dx) <= radius) {
      // With radius 0.5 and dx 0.3 the centre rests 0.4 above the corner, which gives the normal
      // (0.6, 0.8).
      float height = a.y + std::sqrt(radius * radius - dx * dx);
      if (height > best) {
        best = height;
        normal = engine::Vec2{dx, height - a.y} * (1 / radius);
      }
    }
    engine::Vec2 edge = b - a;
    engine::Vec2 up = engine::Vec2{-edge.y, edge.x}.Normalized();
    // Flipping the perpendicular upward makes the result independent of the outline's winding.
    // Near-vertical edges are then skipped, since the height below divides by up.y.
    if (up.y < 0) up = up * -1;
    if (up.y < kTiny) continue;
    // The height at which the centre is exactly one radius from the edge's line. For a level face
    // this is a.y + radius.
    float height = a.y + (radius - dx * up.x) / up.y;
    // The touching point on the face must lie between its corners.
    engine::Vec2 touch = engine::Vec2{centreX, height} - up * radius;
    float along = ((touch.x - a.x) * edge.x + (touch.y - a.y) * edge.y) /
                  std::max(kTiny, edge.x * edge.x + edge.y * edge.y);
    if (along < 0 || along > 1) continue;
    // The ball comes from above, so the greatest resting height is the first contact.
    if (height > best) {
      best = height;
      normal = up;
    }
  }
  return normal.Normalized();
}

}  // namespace brickfall
