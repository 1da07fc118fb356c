#pragma once

#include <vector>

#include "platform/math.hpp"

namespace brickfall {

/// Where a ball's centre can go: between the side walls and under the top wall, world units
/// (the walls' inner faces moved in by the ball's radius).
struct PathBounds {
  float left = -2.8f;
  float right = 2.8f;
  float top = 3.9f;
};

/// A box a ball's centre cannot enter: a brick's outline grown by the ball's radius, world units.
struct PathBox {
  engine::Vec2 min;
  engine::Vec2 max;
  /// A brick that breaks when hit.
  bool breakable = true;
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
  /// off the walls, before it comes down to `stopY`.
  static PathHit Cast(engine::Vec2 from, engine::Vec2 velocity, float stopY,
                      const PathBounds& bounds, const std::vector<PathBox>& boxes);

  /// Where a segment from `from` along `delta` first enters `box`, as a fraction of `delta` in
  /// [0, 1]; negative when it does not. A start inside the box counts as entering at 0.
  static float SegmentEntersBox(engine::Vec2 from, engine::Vec2 delta, const PathBox& box);

  /// The unit normal of `outline` (a closed polygon, world units) where a ball of `radius`
  /// coming straight down at world x `centreX` first touches it: from the touching point
  /// toward the ball's centre. Straight up when the ball would miss the outline.
  static engine::Vec2 ContactNormal(const std::vector<engine::Vec2>& outline, float centreX,
                                    float radius);
};

}  // namespace brickfall
