/*
 * Spawns, moves and retires the particles of one emitter. Advance and Simulate cut time into short
 * steps for Step, which ages the living particles, then emits bursts and the steady rate through
 * Emit and Spawn. `emitting_` says whether the cycle is running, while `playing_` stays set after
 * a cycle ends by itself until the last particle is gone.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  float radians = degrees / kDegreesPerRadian;
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void ParticleSystem::OnCreated() {
  // Takes one draw from the engine's stream whether or not the system ever emits, so later spawns
  // do not disturb other users of that stream.
  seed_ = std::uint32_t(engine().random().Int(0, INT_MAX));
  random_.reset();
}

void ParticleSystem::OnEnabled() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisabled() {
  Clear();
}

void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  // A system that has finished emitting but still has live particles starts a new cycle and keeps
  // them.
  if (!emitting_) {
    cycleTime_ = 0;
    emitDebt_ = 0;
  }
  playing_ = true;
  emitting_ = true;
}

// Live particles are kept, and Advance goes on moving them until they expire.
void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() {
  Stop();
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float seconds) {
  bool wasPlaying = playing_;
  if (!emitting_) {
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
  }
  for (float left = seconds; left > 0; left -= kSimulateStep) {
    Step(std::min(left, kSimulateStep), true);
  }
  // A system that was not playing is left stopped, with the simulated particles in place.
  if (!wasPlaying) {
    playing_ = false;
    emitting_ = false;
  }
}

void ParticleSystem::Advance(float seconds) {
  if (still || seconds <= 0 || (particles_.empty() && !emitting_)) return;
  for (float left = seconds; left > 0; left -= kSimulateStep) {
    Step(std::min(left, kSimulateStep), emitting_);
  }
}

void ParticleSystem::Step(float seconds, bool emit) {
  for (Particle& particle : particles_) {
    // Velocity is updated before position, so gravity already acts within the same step. New
    // particles are added later in the step and start at age zero.
    particle.velocity = particle.velocity + gravity * seconds;
    particle.position = particle.position + particle.velocity * seconds;
    particle.age += seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emit && emitting_) {
    float from = cycleTime_;
    float to = cycleTime_ + seconds;
    for (const Burst& burst : bursts) {
      if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
    // Carries fractions between steps: 25 per second over 0.05 s is 1.25, so one particle is
    // emitted and 0.25 kept, making 5 after four steps.
    emitDebt_ += std::max(0.0f, rateOverTime) * seconds;
    int due = int(emitDebt_);
    emitDebt_ -= float(due);
    Emit(due);
    cycleTime_ = to;
    if (cycleTime_ >= duration) {
      if (loop && duration > 0) {
        // Keeps the overshoot: with duration 2, a time of 2.05 continues at 0.05.
        cycleTime_ = std::fmod(cycleTime_, duration);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Spawn() {
  // At the limit a particle is dropped, not postponed, since Step has already taken it off the
  // debt.
  if (int(particles_.size()) >= maxParticles) return;
  const GameObject& object = gameObject();
  float rotation = object.rotation();
  // The system's own stream, made with the first particle: most systems (a brick's sparks)
  // never emit, and a stream's state is 2.5 KB.
  if (!random_) random_ = std::make_unique<Random>(seed_);
  Random& random = *random_;
  Vec2 offset;
  if (shape == Shape::kCircle) {
    float angle = random.Float(0, 360);
    // The square root spreads particles evenly over the area: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the disc.
    float radius = shapeRadius * std::sqrt(random.Float(0, 1));
    offset = Rotate({radius, 0}, angle);
  } else if (shape == Shape::kBox) {
    offset = {random.Float(-0.5f, 0.5f) * shapeSize.x, random.Float(-0.5f, 0.5f) * shapeSize.y};
  }
  offset = Rotate(offset, rotation);
  // `spread` is the full angle, so 30 means up to 15 degrees to either side.
  float heading = rotation + direction + random.Float(-0.5f, 0.5f) * spread;

  Particle particle;
  particle.position = worldSpace ? object.position().xy() + offset : offset;
  particle.velocity = Rotate({random.Float(startSpeedMin, startSpeedMax), 0}, heading);
  particle.lifetime = std::max(1e-3f, random.Float(startLifetimeMin, startLifetimeMax));
  particle.size = random.Float(startSizeMin, startSizeMax);
  particle.rotation = random.Float(startRotationMin, startRotationMax);
  // Picks one of the two colours with even odds; they are not blended.
  particle.color = random.Float(0, 1) < 0.5f ? startColorMin_ : startColorMax_;
  particles_.push_back(particle);
}

}  // namespace engine
