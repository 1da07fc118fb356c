#pragma once

#include <functional>

#include "engine/core/component.hpp"

namespace engine {
class Scene;
}

namespace brickfall {

/// What the play field tells the floors above it while a round is played: the power-ups must
/// all end, the power-up spawner must start or stop, a drop was caught. The play scene's builder
/// puts one on the object "round-events" and connects each event to the power-ups and the score
/// bar; an event that nothing is connected to does nothing, as does a scene without the object.
class RoundEvents : public engine::Component {
 public:
  /// Ends every running power-up effect and removes the capsules whose effect ran.
  std::function<void()> finishAllPowerUps;
  /// Starts (true) or stops (false) the power-up spawner.
  std::function<void(bool enabled)> switchSpawner;
  /// A drop was caught; `SceneValues::dropsPickedUp` already counts it.
  std::function<void()> dropCaught;

  static void FinishAllPowerUps(engine::Scene& scene);
  static void SwitchSpawner(engine::Scene& scene, bool enabled);
  static void DropCaught(engine::Scene& scene);

 private:
  static RoundEvents* Of(engine::Scene& scene);
};

}  // namespace brickfall
