#pragma once

#include <vector>

#include "autoplay/ball_path.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace brickfall {

/// What a player sees of the play field in one frame: the screen's edges and the walls, the
/// paddle, the balls (moving, or waiting with their aiming control shown), the falling drops
/// and capsules and, when asked, the bricks. Only what is on screen: positions, outlines and
/// velocities of visible objects.
class FieldView {
 public:
  struct Ball {
    engine::Vec2 position;
    /// World units per second of game time; zero while the ball waits.
    engine::Vec2 velocity;
    float radius = 0.05f;
    /// The aiming control shown on a waiting ball; null for a ball in play.
    engine::GameObject* router = nullptr;
  };
  struct Item {
    engine::GameObject* object = nullptr;
    engine::Vec2 position;
    engine::Vec2 velocity;
    /// A power-up capsule rather than a drop.
    bool capsule = false;
  };

  /// Depth of the header above the top wall, world units: the wall's face is this far below
  /// the screen's top edge.
  static constexpr float kHeaderDepth = 1.1f;

  /// Looks at the scene; false when it is not a play field (no camera or no paddle).
  bool Capture(engine::Scene& scene);
  /// Adds the bricks, as boxes that stop a ball of `radius`.
  void CaptureBricks(engine::Scene& scene, float radius);

  engine::Camera* camera() const { return camera_; }
  /// The paddle (the object named "platform").
  engine::GameObject* paddle() const { return paddle_; }
  engine::Vec2 paddlePosition() const { return paddlePosition_; }
  /// The paddle's outline, world units.
  const std::vector<engine::Vec2>& paddleOutline() const { return paddleOutline_; }
  /// Half the paddle's width and the height of its top, world units.
  float paddleHalfWidth() const { return paddleHalfWidth_; }
  float paddleTop() const { return paddleTop_; }
  /// World x range the paddle's centre can reach: its edge touches a wall at either end.
  float paddleMinX() const { return paddleMinX_; }
  float paddleMaxX() const { return paddleMaxX_; }

  /// Screen edges in world units, and the top wall's face.
  float left() const { return left_; }
  float right() const { return right_; }
  float top() const { return top_; }
  float bottom() const { return bottom_; }
  /// Where a ball's centre can go.
  PathBounds BoundsFor(float radius) const {
    return {left_ + radius, right_ - radius, top_ - radius};
  }

  const std::vector<Ball>& balls() const { return balls_; }
  const std::vector<Item>& items() const { return items_; }
  const std::vector<PathBox>& bricks() const { return bricks_; }
  /// Breakable bricks among `bricks()`.
  int breakableBricks() const { return breakable_; }

 private:
  /// Notes what `object` is; false when its children need no look.
  bool Look(engine::GameObject& object);

  engine::Camera* camera_ = nullptr;
  engine::GameObject* paddle_ = nullptr;
  engine::Vec2 paddlePosition_;
  std::vector<engine::Vec2> paddleOutline_;
  float paddleHalfWidth_ = 0.5f;
  float paddleTop_ = 0;
  float paddleMinX_ = 0;
  float paddleMaxX_ = 0;
  float left_ = 0;
  float right_ = 0;
  float top_ = 0;
  float bottom_ = 0;
  std::vector<Ball> balls_;
  std::vector<Item> items_;
  std::vector<PathBox> bricks_;
  int breakable_ = 0;
  // Scratch space for outlines, kept to spare allocations.
  std::vector<engine::GameObject*> stack_;
};

}  // namespace brickfall
