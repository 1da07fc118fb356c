/*
 * Compares the two colours that LevelRoomBgParticles::Colors makes from a level's accent with
 * pairs worked out by hand, then checks that the level room shows them. The scene test takes its
 * expected pair from Colors itself, so it proves only that the colours reach the particle system;
 * the table before it is what pins down their values.
 */
#include "playfield/level_room_bg_particles.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

void ExpectColor(engine::Color actual, engine::Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

TEST(BackgroundColors, TheAccentAndItsComplementAtAlphaPointThree) {
  struct Case {
    const char* name;
    LevelColor accent;
    engine::Color first;
    engine::Color second;
  };
  const float grey = 128 / 255.0f;
  // The complement swaps the largest and smallest channels instead of inverting each one: pale
  // yellow 255, 255, 186 gives 186, 186, 255, where inversion would give 0, 0, 69.
  const Case cases[] = {
      // A grey has no hue: turning it changes nothing.
      {"grey", {128, 128, 128}, {grey, grey, grey, 0.3f}, {grey, grey, grey, 0.3f}},
      {"red", {255, 0, 0}, {1, 0, 0, 0.3f}, {0, 1, 1, 0.3f}},
      {"blue", {0, 0, 255}, {0, 0, 1, 0.3f}, {1, 1, 0, 0.3f}},
      {"pale yellow",
       {255, 255, 186},
       {1, 1, 186 / 255.0f, 0.3f},
       {186 / 255.0f, 186 / 255.0f, 1, 0.3f}},
      {"black", {0, 0, 0}, {0, 0, 0, 0.3f}, {0, 0, 0, 0.3f}},
  };
  for (const Case& c : cases) {
    auto [first, second] = LevelRoomBgParticles::Colors(c.accent);
    ExpectColor(first, c.first, c.name);
    ExpectColor(second, c.second, c.name);
  }
}

using BackgroundParticlesTest = testing_support::PlayFieldFixture;

TEST_F(BackgroundParticlesTest, TheBackgroundIsFullFromTheFirstFrame) {
  SceneValues::selectedLevelID = "a002";
  engine_->LoadSceneNow("LevelRoom");
  Frames(1);
  auto* particles = engine_->scene().Find("bg-particles")->GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(particles->isPlaying());
  // Only one frame has run, so these particles must be there from the start and cannot have
  // gathered over time.
  EXPECT_GE(particles->particleCount(), 15);
  auto [first, second] = LevelRoomBgParticles::Colors(SceneValues::selectedLevel->bcolor);
  ExpectColor(particles->startColorMin(), first, "first");
  ExpectColor(particles->startColorMax(), second, "second");
}

}  // namespace
}  // namespace brickfall
