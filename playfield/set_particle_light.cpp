#include "playfield/set_particle_light.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

engine::Color Scaled(engine::Color color, float light) {
  return {light * color.r, light * color.g, light * color.b, color.a};
}

}  // namespace

void SetParticleLight::OnStart() {
  // The wait belongs to this component: it is dropped when the object goes first.
  WaitAsync(kDelayMs, [this] { ApplyLight(SceneValues::sceneGlobalLight); });
}

void SetParticleLight::ApplyLight(float light) {
  auto* particles = gameObject().GetComponent<engine::ParticleSystem>();
  if (!particles) return;
  particles->SetStartColor(Scaled(particles->startColorMin(), light),
                           Scaled(particles->startColorMax(), light));
}

}  // namespace brickfall
