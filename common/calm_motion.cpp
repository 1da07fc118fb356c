/*
 * Applies the calm-motion setting to particle systems and to show and leave animations, reading
 * the setting afresh on each call.
 */
#include "common/calm_motion.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

bool CalmMotion::On(const engine::Engine& engine) {
  return SceneValues::settings.CalmMotionOn(engine.device());
}

void CalmMotion::StartFigures(const engine::Engine& engine, engine::ParticleSystem& figures,
                              float seconds) {
  // Simulated in both cases, so that figures held still are shown as they stand after `seconds`.
  figures.Simulate(seconds);
  figures.still = On(engine);
  if (!figures.still) figures.Play();
}

// Changes the system in place, so a second call on the same burst would weaken it again.
void CalmMotion::Soften(const engine::Engine& engine, engine::ParticleSystem& burst) {
  if (!On(engine)) return;
  // Whole-number division: 10 becomes 3, while 2 would become 0 and is raised to 1.
  for (auto& step : burst.bursts) step.count = std::max(1, step.count / 3);
  burst.startSpeedMin *= 0.5f;
  burst.startSpeedMax *= 0.5f;
  burst.startLifetimeMin *= 0.67f;
  burst.startLifetimeMax *= 0.67f;
}

engine::Animations::ShowLeaveStyle CalmMotion::Style(const engine::Engine& engine,
                                                     engine::Animations::ShowLeaveStyle style) {
  if (On(engine)) {
    style.enterOffset = {0, 0};
    style.leaveOffset = {0, 0};
    style.fade = true;
  }
  return style;
}

}  // namespace brickfall
