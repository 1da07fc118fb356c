/*
 * Checks the particle system's life cycle: emission by rate, burst or direct call, ageing in game
 * time, stopping, and drawing. AddSystem prepares a component with known settings, then a test
 * advances it with Simulate or with frames of a sixtieth of a second and inspects its particles.
 * Expected counts follow from rate, lifetime and elapsed time. Playing and emitting are separate
 * states: a system that has finished emitting still plays while particles live.
 */
#include "engine/render/particle_system.hpp"

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace render_test {
namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public RenderFixture {
 protected:
  // Many frames are run; a small screen keeps them quick.
  ParticleSystemTest() {
    engine_.screen().width = 108;
    engine_.screen().height = 192;
  }

  ParticleSystem& AddSystem(engine::Engine& e, bool playOnAwake = false) {
    engine::GameObject& object = e.scene().CreateObject("particles");
    // Fields are set while the object is inactive, as a template's would be.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = playOnAwake;
    system.rateOverTime = 20;
    system.startLifetimeMin = 4;
    system.startLifetimeMax = 8;
    system.startSpeedMin = 0.1f;
    system.startSpeedMax = 0.5f;
    system.shape = ParticleSystem::Shape::kBox;
    system.shapeSize = {5, 9};
    // With playOnAwake set, the system is already playing when this function returns, so the
    // settings must be in place before this call.
    object.SetActive(true);
    return system;
  }
};

TEST_F(ParticleSystemTest, SimulatingLongLeavesTheSameParticlesForTheSameSeed) {
  auto run = [](std::uint32_t seed) {
    // Each run has its own engine, so the seed alone decides the random numbers and no state
    // passes between runs.
    engine::Engine e(engine::Device(), seed);
    engine::GameObject& object = e.scene().CreateObject("bg");
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.rateOverTime = 20;
    system.startLifetimeMin = 4;
    system.startLifetimeMax = 8;
    system.shape = ParticleSystem::Shape::kCircle;
    system.shapeRadius = 3;
    system.SetStartColor({1, 0, 0, 0.3f}, {0, 1, 1, 0.3f});
    object.SetActive(true);
    system.Simulate(130);
    EXPECT_FALSE(system.isPlaying());
    system.Play();
    EXPECT_TRUE(system.isPlaying());
    // The lambda returns a copy of the list, which must outlive the engine destroyed here.
    return system.particles();
  };
  auto first = run(7);
  auto again = run(7);
  auto other = run(8);
  // About rate × mean lifetime particles are alive.
  EXPECT_GT(first.size(), 80u);
  EXPECT_LT(first.size(), 160u);
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, again[i].position);
    EXPECT_EQ(first[i].color, again[i].color);
  }
  bool differs = other.size() != first.size();
  // Runs only when both lists have the same size, so other[i] stays in range.
  for (std::size_t i = 0; !differs && i < first.size(); ++i) {
    differs = !(first[i].position == other[i].position);
  }
  EXPECT_TRUE(differs);
  for (const auto& particle : first) {
    EXPECT_FLOAT_EQ(particle.color.a, 0.3f);
    EXPECT_NEAR(particle.color.r + particle.color.g, 1.0f, 1e-5f);  // one of the two
    EXPECT_LT(particle.age, particle.lifetime);
  }
}

TEST_F(ParticleSystemTest, EachParticleStartsInOneOfTheTwoColours) {
  ParticleSystem& system = AddSystem(engine_);
  const engine::Color red{1, 0, 0, 1}, cyan{0, 1, 1, 0.5f};
  system.SetStartColor(red, cyan);
  system.Simulate(10);
  int reds = 0, cyans = 0;
  for (const auto& particle : system.particles()) {
    // Equality includes alpha, so a particle with the colour of one and the alpha of the other
    // counts as neither.
    if (particle.color == red) ++reds;
    if (particle.color == cyan) ++cyans;
  }
  EXPECT_EQ(reds + cyans, int(system.particles().size())) << "no blends";
  EXPECT_GT(reds, 10);
  EXPECT_GT(cyans, 10);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLiveParticlesFinish) {
  ParticleSystem& system = AddSystem(engine_, true);
  EXPECT_TRUE(system.isPlaying());
  for (int i = 0; i < 60; ++i) Draw();  // a second of frames
  int alive = system.particleCount();
  // A second at 20 per second emits about 20, and none can have died because the shortest lifetime
  // is 4.
  EXPECT_GT(alive, 10);
  system.Stop();
  EXPECT_FALSE(system.isPlaying());
  Draw();
  EXPECT_LE(system.particleCount(), alive);
  EXPECT_GT(system.particleCount(), 0);
  // Nine seconds is longer than the longest lifetime of 8, so the last particle must be gone.
  for (int i = 0; i < 9 * 60; ++i) Draw();
  EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, SimulationRunsInGameTime) {
  ParticleSystem& system = AddSystem(engine_, true);
  // Frames still run but game time stands still, so nothing is emitted.
  engine_.time().timeScale = 0;
  for (int i = 0; i < 30; ++i) Draw();
  EXPECT_EQ(system.particleCount(), 0);
  engine_.time().timeScale = 1;
  for (int i = 0; i < 30; ++i) Draw();
  // Half a second at 20 per second gives 10; one more or less is allowed where an emission falls
  // on a frame boundary.
  EXPECT_NEAR(system.particleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, BurstsEmitAndOneCycleEndsWithoutLoop) {
  ParticleSystem& system = AddSystem(engine_);
  system.rateOverTime = 0;
  system.loop = false;
  system.duration = 1;
  system.bursts = {{0, 30}, {0.5f, 5}};
  system.startLifetimeMin = system.startLifetimeMax = 2;
  system.maxParticles = 32;
  system.Play();
  Draw();
  EXPECT_EQ(system.particleCount(), 30);
  // After 41 frames, about 0.68 seconds, the burst at 0.5 has fired, but only two of its five
  // particles fit under the limit of 32.
  for (int i = 0; i < 40; ++i) Draw();
  EXPECT_EQ(system.particleCount(), 32);  // the second burst is capped
  // After 66 frames, 1.1 seconds, the single cycle is over, while particles with a lifetime of 2
  // keep the system playing.
  for (int i = 0; i < 25; ++i) Draw();
  EXPECT_FALSE(system.isEmitting());
  EXPECT_TRUE(system.isPlaying());
  // This reaches 3.1 seconds; the second burst's particles expire at about 2.5.
  for (int i = 0; i < 120; ++i) Draw();
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());
  // A direct call emits even though the system has stopped playing.
  system.Emit(3);
  EXPECT_EQ(system.particleCount(), 3);
}

TEST_F(ParticleSystemTest, GravityPullsAndParticlesAreDrawn) {
  ParticleSystem& system = AddSystem(engine_);
  system.rateOverTime = 0;
  system.shape = ParticleSystem::Shape::kPoint;
  // No starting speed and a point shape leave gravity as the only cause of movement.
  system.startSpeedMin = system.startSpeedMax = 0;
  system.startSizeMin = system.startSizeMax = 0.5f;
  system.gravity = {0, -2};
  system.endColor = {1, 1, 1, 1};
  system.SetStartColor({1, 1, 0, 1});
  system.Emit(1);
  for (int i = 0; i < 60; ++i) Draw();
  const auto& particle = system.particles().at(0);
  EXPECT_NEAR(particle.position.y, -1.0f, 0.05f);  // ½ g t² after one second
  // Still pure yellow after a second, so a white endColor leaves the start colour as it is.
  EXPECT_EQ(WorldPixel(particle.position), (Rgb{255, 255, 0}));
  // The particle is 0.5 wide and now centred near y = -1, so it no longer covers its starting
  // point.
  EXPECT_EQ(WorldPixel({0, 0}), kBackground);
  EXPECT_EQ(renderer_->stats().particles, 1);
}

}  // namespace
}  // namespace render_test
