#include "autoplay/ball_path.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brickfall {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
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
    if (time >= 0 && time < leg.time) leg = {time, end};
  };
  if (velocity.x > kTiny) consider((bounds.right - from.x) / velocity.x, Leg::End::kSide);
  if (velocity.x < -kTiny) consider((bounds.left - from.x) / velocity.x, Leg::End::kSide);
  if (velocity.y > kTiny) consider((bounds.top - from.y) / velocity.y, Leg::End::kTop);
  if (velocity.y < -kTiny) consider((lineY - from.y) / velocity.y, Leg::End::kLine);
  return leg;
}

/// Where a segment first enters an axis-aligned box, as a fraction of `delta` in [0, 1], and
/// the axis of the face it enters through; negative when it does not.
float SlabEntry(engine::Vec2 from, engine::Vec2 delta, engine::Vec2 low, engine::Vec2 high,
                int& axis) {
  float enter = 0;
  float leave = 1;
  axis = std::fabs(delta.y) >= std::fabs(delta.x) ? 1 : 0;
  const float start[2] = {from.x, from.y};
  const float step[2] = {delta.x, delta.y};
  const float lows[2] = {low.x, low.y};
  const float highs[2] = {high.x, high.y};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(step[i]) < kTiny) {
      if (start[i] < lows[i] || start[i] > highs[i]) return -1;
      continue;
    }
    float a = (lows[i] - start[i]) / step[i];
    float b = (highs[i] - start[i]) / step[i];
    if (a > b) std::swap(a, b);
    if (a > enter) {
      enter = a;
      axis = i;
    }
    leave = std::min(leave, b);
    if (enter > leave) return -1;
  }
  return enter;
}

/// The normal of a face on `axis` met by a segment moving along `delta`: against the motion.
engine::Vec2 FaceNormal(engine::Vec2 delta, int axis) {
  float along = axis == 0 ? delta.x : delta.y;
  float sign = along > 0 ? -1.0f : 1.0f;
  return axis == 0 ? engine::Vec2{sign, 0} : engine::Vec2{0, sign};
}

/// Turns the velocity at the end of a leg that met a wall.
engine::Vec2 Turn(engine::Vec2 velocity, Leg::End end) {
  float speed = velocity.Length();
  if (end == Leg::End::kSide) velocity.x = -velocity.x;
  if (end == Leg::End::kTop) velocity.y = -velocity.y;
  return BallPath::Corrected(velocity, speed);
}

engine::Vec2 Inside(engine::Vec2 point, const PathBounds& bounds) {
  return {std::clamp(point.x, bounds.left, bounds.right), std::min(point.y, bounds.top)};
}

}  // namespace

engine::Vec2 BallPath::Corrected(engine::Vec2 velocity, float speed) {
  if (velocity.y >= 0 && velocity.y <= kFlatVertical) velocity.y = 1;
  if (velocity.y >= -kFlatVertical && velocity.y <= 0) velocity.y = -1;
  if (velocity.x >= 0 && velocity.x <= kFlatHorizontal) velocity.x = 1;
  if (velocity.x >= -kFlatHorizontal && velocity.x <= 0) velocity.x = -1;
  return velocity.Normalized() * speed;
}

engine::Vec2 BallPath::Bounce(engine::Vec2 velocity, engine::Vec2 normal) {
  float along = velocity.x * normal.x + velocity.y * normal.y;
  engine::Vec2 mirrored = along < 0 ? velocity - normal * (2 * along) : velocity;
  return Corrected(mirrored, velocity.Length());
}

PathCrossing BallPath::Crossing(engine::Vec2 from, engine::Vec2 velocity, float lineY,
                                const PathBounds& bounds) {
  engine::Vec2 at = Inside(from, bounds);
  float time = 0;
  if (at.y <= lineY && velocity.y < 0) return {true, at.x, 0, velocity};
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
                       const PathBounds& bounds, const std::vector<PathBox>& boxes,
                       const std::vector<char>* gone) {
  engine::Vec2 at = Inside(from, bounds);
  float time = 0;
  for (int bounce = 0; bounce <= kMaxBounces; ++bounce) {
    Leg leg = NextLeg(at, velocity, stopY, bounds);
    if (leg.end == Leg::End::kNone) return {-1, time, at, velocity};
    engine::Vec2 delta = velocity * leg.time;
    int nearest = -1;
    float nearestAt = kInfinity;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (gone && (*gone)[i]) continue;
      float enters = SegmentEntersBox(at, delta, boxes[i]);
      if (enters >= 0 && enters < nearestAt) {
        nearest = int(i);
        nearestAt = enters;
      }
    }
    if (nearest >= 0) {
      PathHit hit{nearest, time + nearestAt * leg.time, at + delta * nearestAt, velocity};
      SegmentEntersBox(at, delta, boxes[std::size_t(nearest)], &hit.normal);
      return hit;
    }
    at = Inside(at + delta, bounds);
    time += leg.time;
    if (leg.end == Leg::End::kLine) return {-1, time, at, velocity};
    velocity = Turn(velocity, leg.end);
  }
  return {-1, time, at, velocity};
}

PathReturn BallPath::Follow(engine::Vec2 from, engine::Vec2 velocity, float lineY,
                            const PathBounds& bounds, const std::vector<PathBox>& boxes,
                            int maxHits) {
  std::vector<char> gone(boxes.size(), 0);
  PathReturn result;
  engine::Vec2 at = from;
  for (int hits = 0; hits <= maxHits; ++hits) {
    PathHit hit = Cast(at, velocity, lineY, bounds, boxes, &gone);
    result.time += hit.time;
    if (hit.box < 0) {
      result.valid = velocity.Length() > kTiny;
      result.x = hit.point.x;
      return result;
    }
    const PathBox& box = boxes[std::size_t(hit.box)];
    if (box.breakable) {
      gone[std::size_t(hit.box)] = 1;
      ++result.breaks;
    }
    velocity = Bounce(hit.velocity, hit.normal);
    // Just clear of the face, so the next leg does not start inside the box.
    at = hit.point + hit.normal * 1e-3f;
  }
  return result;
}

float BallPath::SegmentEntersBox(engine::Vec2 from, engine::Vec2 delta, const PathBox& box,
                                 engine::Vec2* normal) {
  const float r = box.radius;
  const engine::Vec2 grow{r, r};
  // Starting that near, outside the box itself, counts only when closing in on it.
  const engine::Vec2 middle = (box.min + box.max) * 0.5f;
  if ((middle.x - from.x) * delta.x + (middle.y - from.y) * delta.y <= 0) {
    bool inside =
        from.x >= box.min.x && from.x <= box.max.x && from.y >= box.min.y && from.y <= box.max.y;
    bool near = from.x >= box.min.x - r && from.x <= box.max.x + r && from.y >= box.min.y - r &&
                from.y <= box.max.y + r;
    if (near && !inside) return -1;
  }
  int axis = 0;
  float first = SlabEntry(from, delta, box.min - grow, box.max + grow, axis);
  if (first < 0 || r <= 0) {
    if (first >= 0 && normal) *normal = FaceNormal(delta, axis);
    return first;
  }
  first = -1;
  const float a = delta.x * delta.x + delta.y * delta.y;
  if (a < kTiny) return first;
  // The ball's centre meets a circle grown by the radius.
  auto circle = [&](engine::Vec2 centre, float reach) -> float {
    engine::Vec2 d = from - centre;
    float half = d.x * delta.x + d.y * delta.y;
    float disc = half * half - a * (d.x * d.x + d.y * d.y - reach * reach);
    if (disc < 0) return -1;
    float at = (-half - std::sqrt(disc)) / a;
    if (at < 0) {
      // Already that near: a hit only when closing in.
      if (d.x * d.x + d.y * d.y > reach * reach || half >= 0) return -1;
      at = 0;
    }
    return at > 1 ? -1 : at;
  };
  if (box.round) {
    engine::Vec2 centre = (box.min + box.max) * 0.5f;
    float at = circle(centre, (box.max.x - box.min.x) * 0.5f + r);
    if (at >= 0 && normal) *normal = ((from + delta * at) - centre).Normalized();
    return at;
  }
  // The box grown by the radius has rounded corners: two crossed rectangles and four circles.
  auto take = [&](float at, engine::Vec2 facing) {
    if (at >= 0 && (first < 0 || at < first)) {
      first = at;
      if (normal) *normal = facing;
    }
  };
  float wide = SlabEntry(from, delta, {box.min.x - r, box.min.y}, {box.max.x + r, box.max.y}, axis);
  if (wide >= 0) take(wide, FaceNormal(delta, axis));
  float tall = SlabEntry(from, delta, {box.min.x, box.min.y - r}, {box.max.x, box.max.y + r}, axis);
  if (tall >= 0) take(tall, FaceNormal(delta, axis));
  const engine::Vec2 corners[] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
  for (engine::Vec2 corner : corners) {
    float at = circle(corner, r);
    if (at >= 0) take(at, ((from + delta * at) - corner).Normalized());
  }
  return first;
}

bool BallPath::ContactNormal(const std::vector<engine::Vec2>& outline, engine::Vec2 from,
                             engine::Vec2 velocity, float radius, engine::Vec2& normal) {
  // The circle swept along its path against each corner (a circle of the ball's radius) and
  // each face facing the ball (the face moved out by the radius); the earliest touch counts.
  auto dot = [](engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; };
  const std::size_t count = outline.size();
  engine::Vec2 centroid;
  for (engine::Vec2 point : outline) centroid = centroid + point * (1.0f / float(count));
  float first = kInfinity;
  const float speed2 = dot(velocity, velocity);
  if (speed2 < kTiny || count < 3) return false;
  for (std::size_t i = 0; i < count; ++i) {
    engine::Vec2 a = outline[i];
    engine::Vec2 b = outline[(i + 1) % count];
    // The corner a.
    engine::Vec2 d = from - a;
    float half = dot(d, velocity);
    float disc = half * half - speed2 * (dot(d, d) - radius * radius);
    if (disc >= 0) {
      float t = (-half - std::sqrt(disc)) / speed2;
      if (t >= 0 && t < first) {
        first = t;
        normal = (from + velocity * t - a) * (1 / radius);
      }
    }
    // The face from a to b, seen from outside.
    engine::Vec2 edge = b - a;
    engine::Vec2 out = engine::Vec2{-edge.y, edge.x}.Normalized();
    if (dot(a + edge * 0.5f - centroid, out) < 0) out = out * -1;
    float closing = dot(velocity, out);
    if (closing >= -kTiny) continue;
    float t = (radius - dot(from - a, out)) / closing;
    if (t < 0 || t >= first) continue;
    engine::Vec2 touch = from + velocity * t - out * radius;
    float along = dot(touch - a, edge) / std::max(kTiny, dot(edge, edge));
    if (along < 0 || along > 1) continue;
    first = t;
    normal = out;
  }
  if (first == kInfinity) return false;
  normal = normal.Normalized();
  return true;
}

}  // namespace brickfall
