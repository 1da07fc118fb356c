#include "powerups/power_up_generator.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "playfield/platform.hpp"
#include "state/scene_values.hpp"
#include "support/power_up_fixture.hpp"

namespace brickfall {
namespace {

class PowerUpGeneratorTest : public testing_support::PowerUpFixture {
 protected:
  struct Spawn {
    double time;            // game seconds
    engine::Vec3 viewport;  // where it appeared
  };

  void SetUp() override {
    OpenField();
    ASSERT_TRUE(SceneValues::puGenerator);
    CatchNothing();
  }

  /// Spawned capsules fall past the paddle: the tests count them, they do not play them.
  void CatchNothing() { Paddle().GetComponent<Platform>()->SetActivePursuer(false); }
  bool SpawnerOn() const { return SceneValues::puGenerator->spawning(); }

  /// Aims and launches the ball as the player does, then parks it where nothing can lose it.
  void Launch() {
    Ball& ball = FirstBall();
    engine::Vec2 at = ball.gameObject().position().xy();
    PointerDown(at);
    Frames(1);
    PointerMove(at + engine::Vec2{0.5f, 1});
    Frames(1);
    PointerUp(at + engine::Vec2{0.5f, 1});
    Frames(1);
    ASSERT_GT(ball.rb->velocity().Length(), 0) << "launched";
    ball.rb->SetKinematic(true);
    ball.rb->SetVelocity({0, 0});
    CatchNothing();
  }

  /// Runs `seconds` of game time at `timeScale` (0: at the time scale in force), noting every
  /// capsule that appears.
  std::vector<Spawn> Watch(double seconds, float timeScale = 20) {
    if (timeScale > 0) engine_->time().timeScale = timeScale;
    std::vector<Spawn> spawns;
    const engine::Camera* camera = engine::Camera::Main(engine_->scene());
    double until = GameTime() + seconds;
    while (GameTime() < until) {
      Frames(1);
      for (engine::GameObject* capsule : engine_->scene().FindAllWithTag("PowerUp")) {
        bool known = false;
        for (const auto& seen : seen_) known = known || seen.Is(capsule);
        if (known) continue;
        seen_.push_back(capsule->ref());
        spawns.push_back({GameTime(), camera->WorldToViewportPoint(capsule->position())});
      }
    }
    if (timeScale > 0) engine_->time().timeScale = 1;
    return spawns;
  }

  /// A capsule made by the test, not by the spawner.
  PowerUp& Known(PowerUp& capsule) {
    seen_.push_back(capsule.gameObject().ref());
    return capsule;
  }

  /// A frame at time scale 20 lasts a third of a second of game time.
  static constexpr double kFrame = 20.0 / 60;

  std::vector<engine::Ref<engine::GameObject>> seen_;
};

TEST_F(PowerUpGeneratorTest, SpawnsOnlyAfterTheLaunchEvery33To45SecondsAlongTheTop) {
  EXPECT_TRUE(Watch(120).empty()) << "nothing before the first launch";
  EXPECT_FALSE(SpawnerOn());

  Launch();
  ASSERT_TRUE(SpawnerOn());
  double last = GameTime();
  std::vector<Spawn> spawns = Watch(460);
  ASSERT_GE(spawns.size(), 10u);
  for (const Spawn& spawn : spawns) {
    EXPECT_GE(spawn.time - last, 33 - kFrame);
    EXPECT_LE(spawn.time - last, 45 + kFrame);
    EXPECT_GE(spawn.viewport.x, 0.2f);
    EXPECT_LE(spawn.viewport.x, 0.8f);
    EXPECT_NEAR(spawn.viewport.y, 1, 1e-3f) << "at the top edge";
    last = spawn.time;
  }
}

TEST_F(PowerUpGeneratorTest, APickupRestartsTheWait) {
  Launch();
  std::vector<Spawn> first = Watch(46);
  ASSERT_EQ(first.size(), 1u);
  // Just before the next capsule could come, one is caught.
  const double after = first[0].time + 32 - GameTime();
  ASSERT_TRUE(Watch(after).empty());
  Known(NewCapsule(nullptr)).StartPowerUp();  // of no kind: it starts nothing
  const double pickup = GameTime();
  std::vector<Spawn> next = Watch(46);
  ASSERT_FALSE(next.empty());
  EXPECT_GE(next[0].time - pickup, 33 - kFrame);
  EXPECT_LE(next[0].time - pickup, 45 + kFrame);
}

TEST_F(PowerUpGeneratorTest, FastForwardSwitchesTheSpawnerOffUntilItEnds) {
  Launch();
  Known(NewCapsule(&PowerUp::FastForward)).StartPowerUp();
  const double pickup = GameTime();
  EXPECT_FALSE(SpawnerOn());
  EXPECT_TRUE(Watch(29.8, 0).empty()) << "nothing falls during fast forward";
  EXPECT_FALSE(SpawnerOn());
  Watch(0.4, 0);
  ASSERT_FALSE(SceneValues::fastForwardRunning);
  ASSERT_TRUE(SpawnerOn()) << "back on when fast forward ends";
  // The wait restarted by the pickup went with the switch-off: the next capsule counts from the
  // end of fast forward.
  const double end = pickup + 30;
  std::vector<Spawn> next = Watch(46);
  ASSERT_FALSE(next.empty());
  EXPECT_GE(next[0].time - end, 33 - kFrame);
  EXPECT_LE(next[0].time - end, 45 + kFrame);
}

}  // namespace
}  // namespace brickfall
