#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace brickfall {

/// Keeps a ball's shadow under its ball, slightly down and to the left, at the ball's scale and
/// rotation. A shadow whose ball is gone stays where it last was.
class BallShadow : public engine::Component {
 public:
  /// How far the shadow sits left of and below its target, world units.
  static constexpr float kOffset = 0.025f;

  /// The followed object; the shadow itself until the ball sets it.
  engine::Ref<engine::GameObject> target;

  void OnCreated() override;
  void OnUpdate() override;
  /// Moves to the target now (also run every frame).
  void Follow();
};

}  // namespace brickfall
