#include "playfield/background_particles.hpp"

#include "common/template_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/particle_system.hpp"
#include "playfield/level_room_bg_particles.hpp"
#include "playfield/set_particle_light.hpp"

namespace brickfall {

namespace {

/// The area the figures appear in, world units: wider than a portrait screen shows.
constexpr engine::Vec2 kArea{9, 11};
/// Figures per second of game time, and their life in seconds: about twenty-five on screen. The
/// figures of the pre-run keep the colours they were born with, so a short life lets the level's
/// light take over soon after the level shows.
constexpr float kRate = 3.2f;
constexpr float kLifetimeMin = 6, kLifetimeMax = 10;
/// Drift upward, world units per second, within 35° either side of straight up.
constexpr float kSpeedMin = 0.06f, kSpeedMax = 0.22f;
constexpr float kSpread = 70;
/// Figure sizes, world units.
constexpr float kSizeMin = 0.3f, kSizeMax = 0.8f;

}  // namespace

void BuildBackgroundParticles(engine::Scene& scene) {
  engine::GameObject& object = scene.CreateObject("bg-particles");
  object.SetLocalPosition({0, 0, 4});
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.playOnAwake = false;
  particles.sprite = ArtSprite(object, "field", "bg-figure");
  particles.sortingOrder = SortingOrder::kBackgroundParticles;
  // Dimmed by SetParticleLight instead of the scene's lights.
  particles.lit = false;
  particles.shape = engine::ParticleSystem::Shape::kBox;
  particles.shapeSize = kArea;
  particles.rateOverTime = kRate;
  particles.maxParticles = 200;
  particles.startLifetimeMin = kLifetimeMin;
  particles.startLifetimeMax = kLifetimeMax;
  particles.startSpeedMin = kSpeedMin;
  particles.startSpeedMax = kSpeedMax;
  particles.direction = 90;
  particles.spread = kSpread;
  particles.startSizeMin = kSizeMin;
  particles.startSizeMax = kSizeMax;
  particles.startRotationMin = 0;
  particles.startRotationMax = 360;
  particles.fadeIn = 0.15f;
  particles.endColor = {1, 1, 1, 0};
  particles.endSize = 1.25f;

  object.AddComponent<LevelRoomBgParticles>().bgParticles = particles.ref<engine::ParticleSystem>();
  object.AddComponent<SetParticleLight>();
}

}  // namespace brickfall
