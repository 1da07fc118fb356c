#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace brickfall {

/// Where a ball's centre can go: between the side walls and under the top wall, world units
/// (the walls' inner faces moved in by the ball's radius).
struct PathBounds {
  float left = -2.8f;
  float right = 2.8f;
  float top = 3.9f;
};

/// A brick's box, world units, and the ball it stops: the ball's centre cannot come nearer to
/// the box than the ball's radius.
struct PathBox {
  engine::Vec2 min;
  engine::Vec2 max;
  /// A brick that breaks when hit.
  bool breakable = true;
  /// The ball's radius, world units.
  float radius = 0;
  /// A round block: the circle inside the box.
  bool round = false;
};

/// Where a ball's path meets a height.
struct PathCrossing {
  /// False when the path never comes down to that height (it runs level, or too long).
  bool valid = false;
  /// World x of the centre at the crossing.
  float x = 0;
  /// Seconds of game time until the crossing.
  float time = 0;
  /// Velocity at the crossing, world units per second.
  engine::Vec2 velocity;
};

/// What a path runs into first.
struct PathHit {
  /// Index of the box hit; -1 when none before the path comes down to the stop height.
  int box = -1;
  /// Seconds of game time until the hit (or until the path came down).
  float time = 0;
  /// Where the centre is then, world units, and its velocity just before the hit.
  engine::Vec2 point;
  engine::Vec2 velocity;
  /// The unit normal of the box's face that was hit.
  engine::Vec2 normal{0, -1};
};

/// Where a path through the bricks comes back down.
struct PathReturn {
  /// False when it is still among the bricks after the most hits followed.
  bool valid = false;
  /// World x of the centre when it comes down to the height asked for.
  float x = 0;
  /// Seconds of game time until then.
  float time = 0;
  /// Breakable boxes hit on the way (each one once: a brick breaks when hit).
  int breaks = 0;
};

/// A ball's straight flight between contacts, as a player foresees it: straight lines, mirror
/// bounces off the walls, and after every bounce the game's direction correction (a vertical
/// speed of at most 2.9 becomes 1, a horizontal one of at most 1.9 becomes 1, same sign) with the
/// speed brought back to what it was.
class BallPath {
 public:
  /// Most wall bounces followed before a path counts as running too long.
  static constexpr int kMaxBounces = 24;

  /// `velocity` after the game's direction correction, rescaled to `speed` (world units/s).
  static engine::Vec2 Corrected(engine::Vec2 velocity, float speed);
  /// `velocity` mirrored about the unit `normal`, then corrected and rescaled to its speed.
  static engine::Vec2 Bounce(engine::Vec2 velocity, engine::Vec2 normal);

  /// Where the centre, at `from` with `velocity`, next comes down to height `lineY`, bouncing
  /// off the walls on the way (bricks are not looked at).
  static PathCrossing Crossing(engine::Vec2 from, engine::Vec2 velocity, float lineY,
                               const PathBounds& bounds);

  /// The first of `boxes` the centre runs into, starting at `from` with `velocity` and bouncing
  /// off the walls, before it comes down to `stopY`; boxes marked in `gone` are passed over.
  static PathHit Cast(engine::Vec2 from, engine::Vec2 velocity, float stopY,
                      const PathBounds& bounds, const std::vector<PathBox>& boxes,
                      const std::vector<char>* gone = nullptr);

  /// Follows a path from `from` with `velocity` through `boxes`, bouncing off the walls and off
  /// at most `maxHits` boxes (mirrored about the face hit, then corrected; a breakable box is
  /// gone once hit), until it comes back down to `lineY`.
  static PathReturn Follow(engine::Vec2 from, engine::Vec2 velocity, float lineY,
                           const PathBounds& bounds, const std::vector<PathBox>& boxes,
                           int maxHits);

  /// Where a segment from `from` along `delta` first comes within the radius of `box`, as a
  /// fraction of `delta` in [0, 1]; negative when it does not. A start that near counts as
  /// entering at 0. With `normal`, also the unit normal there: a face's, or from a corner.
  static float SegmentEntersBox(engine::Vec2 from, engine::Vec2 delta, const PathBox& box,
                                engine::Vec2* normal = nullptr);

  /// Whether a ball of `radius` whose centre moves from `from` along `velocity` touches
  /// `outline` (a closed convex polygon, world units), and the unit normal where it first does:
  /// from the touching point toward the ball's centre.
  static bool ContactNormal(const std::vector<engine::Vec2>& outline, engine::Vec2 from,
                            engine::Vec2 velocity, float radius, engine::Vec2& normal);
};

}  // namespace brickfall
