/*
 * Static calls look up the scene's event holder by name each time and forward to its callback, so
 * a caller needs only the scene.
 */
#include "playfield/round_events.hpp"

#include "engine/core/scene.hpp"

namespace brickfall {

RoundEvents* RoundEvents::Of(engine::Scene& scene) {
  engine::GameObject* holder = scene.Find("round-events");
  return holder ? holder->GetComponent<RoundEvents>() : nullptr;
}

void RoundEvents::FinishAllPowerUps(engine::Scene& scene) {
  RoundEvents* events = Of(scene);
  // Calling an empty std::function throws std::bad_function_call, so the callback is tested as
  // well as the holder.
  if (events && events->finishAllPowerUps) events->finishAllPowerUps();
}

void RoundEvents::SwitchSpawner(engine::Scene& scene, bool enabled) {
  RoundEvents* events = Of(scene);
  if (events && events->switchSpawner) events->switchSpawner(enabled);
}

void RoundEvents::DropCaught(engine::Scene& scene) {
  RoundEvents* events = Of(scene);
  if (events && events->dropCaught) events->dropCaught();
}

}  // namespace brickfall
