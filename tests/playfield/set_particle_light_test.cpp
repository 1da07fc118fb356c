#include "playfield/set_particle_light.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/particle_system.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

constexpr engine::Color kLower{0.8f, 0.6f, 0.4f, 0.3f};
constexpr engine::Color kUpper{0.2f, 0.4f, 1, 0.7f};

class SetParticleLightTest : public testing_support::GameFixture {
 protected:
  engine::ParticleSystem& Make() {
    engine::GameObject& object = engine_->scene().CreateObject("particles");
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetStartColor(kLower, kUpper);
    object.AddComponent<SetParticleLight>();
    return particles;
  }
};

TEST_F(SetParticleLightTest, OneSecondOfRealTimeLaterTheColoursFollowTheLight) {
  struct Case {
    float light;
    engine::Color lower;
    engine::Color upper;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0.3f}, {0, 0, 0, 0.7f}},  // black, alphas kept
      {1, kLower, kUpper},
      {0.5f, {0.4f, 0.3f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.5f, 0.7f}},
  };
  for (const Case& c : cases) {
    SceneValues::sceneGlobalLight = c.light;
    engine::ParticleSystem& particles = Make();
    engine_->time().timeScale = 0;  // paused: the wait is in real time
    Seconds(0.9);
    EXPECT_EQ(particles.startColorMin(), kLower) << c.light;
    Seconds(0.2);
    EXPECT_EQ(particles.startColorMin(), c.lower) << c.light;
    EXPECT_EQ(particles.startColorMax(), c.upper) << c.light;
    engine_->scene().Destroy(particles.gameObject());
    Frames(1);
  }
}

TEST_F(SetParticleLightTest, TheWaitGoesWithTheComponent) {
  SceneValues::sceneGlobalLight = 0.2f;
  engine::ParticleSystem& particles = Make();
  Frames(2);
  // The particles stay; only their light setter is removed before its wait ends.
  engine_->scene().Destroy(*particles.gameObject().GetComponent<SetParticleLight>());
  Seconds(1.5);
  EXPECT_EQ(particles.startColorMin(), kLower);
  EXPECT_EQ(particles.startColorMax(), kUpper);

  // A whole object gone before the wait ends is not reached either (the sanitizers watch).
  engine::ParticleSystem& gone = Make();
  Frames(2);
  engine_->scene().Destroy(gone.gameObject());
  Seconds(1.5);
}

}  // namespace
}  // namespace brickfall
