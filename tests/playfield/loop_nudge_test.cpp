/*
 * Tests the two halves of freeing a ball caught in an endless loop: LoopWatch, which decides from
 * successive contacts when a nudge is due, and LoopNudge, which turns the ball's velocity. The
 * watch is fed made-up contacts and times, without an engine. The scene test then plays a real
 * ball for a minute, rebuilds the engine and plays again, since path and nudges must match from
 * run to run.
 */
#include "playfield/loop_nudge.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "playfield/loop_watch.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"
#include "support/temp_dir.hpp"

namespace brickfall {
namespace {

struct Contact {
  engine::Vec2 position;
  engine::Vec2 velocity;
  double time;
  // Running total of broken bricks, not the number broken at this contact; a rise restarts the
  // quiet stretch.
  int broken;
};

TEST(LoopWatchTest, ANudgeIsDueOnlyForARepeatAfterAQuietStretch) {
  const engine::Vec2 wall{2.7f, 1}, top{0.5f, 3.8f}, paddle{-1, -3.1f};
  const engine::Vec2 up{1, 3.9f}, down{1, -3.9f};
  struct Case {
    const char* what;
    std::vector<Contact> contacts;
    bool due;  // after the last contact
  };
  // A repeat needs both a near place and a near direction: 0.4 units along the wall still counts,
  // 0.7 does not. In the brick-broke case the total rises at 6 s, so the return at 13 s follows
  // only 7 quiet seconds; the last case adds a contact at 19 s, 13 s after the break.
  const Case cases[] = {
      {"the loop comes round after 12 s",
       {{wall, up, 0, 3}, {top, down, 5, 3}, {paddle, up, 9, 3}, {wall, up, 13, 3}},
       true},
      {"the loop comes round too soon",
       {{wall, up, 0, 3}, {top, down, 2, 3}, {wall, up, 5, 3}},
       false},
      {"a new place after 12 s", {{wall, up, 0, 3}, {top, down, 13, 3}}, false},
      {"the same place, another way", {{wall, up, 0, 3}, {wall, {-1, 3.9f}, 13, 3}}, false},
      {"a little off the same place", {{wall, up, 0, 3}, {{2.7f, 1.4f}, {1, 3.8f}, 13, 3}}, true},
      {"a stretch further along the wall", {{wall, up, 0, 3}, {{2.7f, 1.7f}, up, 13, 3}}, false},
      {"a brick broke meanwhile", {{wall, up, 0, 3}, {top, down, 6, 4}, {wall, up, 13, 4}}, false},
      {"the stretch counts from the last break",
       {{wall, up, 0, 3}, {top, down, 6, 4}, {wall, up, 13, 4}, {wall, up, 19, 4}},
       true},
  };
  for (const Case& c : cases) {
    LoopWatch watch;
    bool due = false;
    for (const Contact& contact : c.contacts) {
      due = watch.Contact(contact.position, contact.velocity, contact.time, contact.broken);
    }
    EXPECT_EQ(due, c.due) << c.what;
  }
}

TEST(LoopWatchTest, ANudgedLoopMustRepeatAgainAndRest) {
  const engine::Vec2 wall{2.7f, 1}, up{1, 3.9f};
  LoopWatch watch;
  watch.Contact(wall, up, 0, 0);
  ASSERT_TRUE(watch.Contact(wall, up, 13, 0));
  watch.Nudged(13);
  EXPECT_FALSE(watch.Contact(wall, up, 14, 0)) << "the loop was forgotten";
  EXPECT_FALSE(watch.Contact(wall, up, 15, 0)) << "the next nudge waits 4 s";
  // 4.5 s after the nudge a repeat is enough; a new 12 s stretch is not asked for.
  EXPECT_TRUE(watch.Contact(wall, up, 17.5, 0));
}

TEST(LoopNudgeTest, ATurnKeepsTheBallsWay) {
  struct Case {
    engine::Vec2 velocity;
    float degrees;
    bool turns;
  };
  // A turn that would flip the sign of x or y is refused and the velocity comes back as it was:
  // {3.99, 0.2} points about 3 degrees above level, so -9 would send it downwards, and {0.1, 4}
  // turned by 6 would lean left instead of right.
  const Case cases[] = {{{3.87f, 1}, 9, true},
                        {{3.87f, 1}, -9, true},
                        {{-1, -3.87f}, 6, true},
                        {{3.99f, 0.2f}, -9, false},
                        {{0.1f, 4}, 6, false}};
  for (const Case& c : cases) {
    engine::Vec2 turned = LoopNudge::Turned(c.velocity, c.degrees);
    EXPECT_NEAR(turned.Length(), c.velocity.Length(), 1e-4f);
    EXPECT_EQ(!(turned == c.velocity), c.turns) << c.velocity.x << ", " << c.velocity.y;
  }
}

/// A ball shut in above an unbreakable slab, with the level's one brick out of its reach
/// below: it can only go round and round.
class LoopNudgeScene : public testing_support::PlayFieldFixture {
 protected:
  /// Where the ball is every half second for a minute, and the nudges it got.
  struct Run {
    std::vector<engine::Vec2> path;
    int nudges = 0;
    friend bool operator==(const Run&, const Run&) = default;
  };

  Run Play() {
    LevelObjectData slab;
    slab.objType = "UnbreakableBrick";
    slab.objPosX = 0;
    slab.objPosY = -1.5f;
    slab.objScaleX = 7;
    slab.objScaleY = 0.24f;
    slab.objScaleZ = 1;
    OpenLevel({slab, BrickAt(2, -2.6f)});
    Ball& ball = FirstBall();
    Throw(ball, {0, 0}, 75);
    Run run;
    for (int i = 0; i < 120; ++i) {
      Seconds(0.5);
      run.path.push_back(ball.gameObject().position().xy());
    }
    run.nudges = ball.gameObject().GetComponent<LoopNudge>()->nudges();
    return run;
  }

  /// A fresh engine with the same seed and an empty data folder, as a new run would have.
  void Restart() {
    // SceneValues is static and outlives the engine, so it is reset by hand, after the old engine
    // is gone.
    engine_.reset();
    SceneValues::RestoreStartValues();
    freshData_ = std::make_unique<testing_support::TempDir>();
    engine_ = std::make_unique<engine::Engine>(engine::Device(freshData_->path()), 7);
    engine_->log().SetEcho(false);
    AddSystems();
    RegisterContent();
  }

  std::unique_ptr<testing_support::TempDir> freshData_;
};

TEST_F(LoopNudgeScene, ALoopingBallIsNudgedTheSameWayEveryRun) {
  Run first = Play();
  EXPECT_GT(first.nudges, 0) << "a minute round one loop";
  // No brick broke, so the quiet stretch ran on through the whole minute.
  EXPECT_EQ(SceneValues::brokenBricks, 0);
  Restart();
  Run second = Play();
  EXPECT_EQ(first, second) << "the same seed plays the same, nudges included";
}

}  // namespace
}  // namespace brickfall
