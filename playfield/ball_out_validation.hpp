#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/box_collider_2d.hpp"

namespace brickfall {

/// The escape trigger, the object named "ball-out-validation": areas beyond the walls that only
/// a ball which got out of the field can reach. A ball there has escaped, not been lost: every
/// ball ends with no heart spent, and a fresh ball is served for aiming. It also serves the
/// fresh ball of a continue after game over.
class BallOutValidation : public engine::Component {
 public:
  /// Game time before the new ball's aiming control shows, seconds.
  static constexpr double kRouterDelay = 2;
  /// Gap between a screen edge and the escape area beyond it, world units: more than a wall's
  /// thickness, so a ball against a wall never reaches it.
  static constexpr float kEdgeGap = 1.2f;
  /// Depth of each escape area, world units.
  static constexpr float kAreaDepth = 6;

  engine::ObjectTemplate ballOutMessage;
  engine::ObjectTemplate ball;
  engine::ObjectTemplate flash;
  /// The latest ball made by SpawnBall.
  engine::Ref<engine::GameObject> instantiatedBall;

  /// The areas beyond the left, right and top edges; placed by the behaviour.
  engine::Ref<engine::BoxCollider2D> leftArea;
  engine::Ref<engine::BoxCollider2D> rightArea;
  engine::Ref<engine::BoxCollider2D> topArea;

  void OnCreated() override { FitAreas(); }
  /// Keeps the areas beyond the screen's edges when the screen changes size.
  void OnUpdate() override;
  void OnTriggerEntered(engine::GameObject& other) override;

  /// Makes a fresh ball at the waiting place, parks and freezes the paddle, switches the
  /// spawner off, and shows the ball's aiming control 2 s of game time later.
  void SpawnBall();

 private:
  void ActivateRouter();
  void FitAreas();

  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace brickfall
