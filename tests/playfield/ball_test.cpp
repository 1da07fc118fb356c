/*
 * Checks a ball's life in play: the correction of its direction, its steady speed, what its loss
 * costs and how it breaks bricks. Most tests open a level, set the shared values in SceneValues,
 * throw the ball and then let a measured time pass. The order matters, because the floor contact
 * decides by the hearts, the broken bricks and the other balls as they are at that moment. The
 * waits are chosen to end just before or just after a delayed step, such as the heart going 1.5 s
 * after the loss.
 */
#include "playfield/ball.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/ui/text_label.hpp"
#include "playfield/ball_shadow.hpp"
#include "playfield/brick.hpp"
#include "playfield/platform_pointer_pursuer.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

// The two components are corrected apart: x from -1.9 to 1.9 becomes 1 with its sign kept, y from
// -2.9 to 2.9 likewise, and zero counts as positive. The speed is not kept: (3.2, 2.4) has length
// 4 and becomes (3.2, 1) with length about 3.35. Bringing it back to 4 is left to the regulation
// that the speed test below allows for.
TEST(BallDirection, FlatComponentsBecomeExactlyOne) {
  struct Case {
    engine::Vec2 in;
    engine::Vec2 out;
  };
  const Case cases[] = {
      {{3.2f, 2.4f}, {3.2f, 1}},       // a flat bounce gets a steeper, fixed vertical part
      {{3.5f, 0}, {3.5f, 1}},          // level: upward
      {{0, 4}, {1, 4}},                // straight up: a little to the right
      {{0, 0}, {1, 1}},                // zero components become +1
      {{-3, -2.9f}, {-3, -1}},         // thresholds are inclusive
      {{1.9f, 3}, {1, 3}},             //
      {{-1.9f, -3}, {-1, -3}},         //
      {{2.5f, 2.91f}, {2.5f, 2.91f}},  // just outside both bands: unchanged
      {{-1.91f, -2.91f}, {-1.91f, -2.91f}},
      {{0.5f, -0.5f}, {1, -1}},
  };
  for (const Case& c : cases) {
    engine::Vec2 out = Ball::CorrectedVelocity(c.in);
    EXPECT_FLOAT_EQ(out.x, c.out.x) << c.in.x << ", " << c.in.y;
    EXPECT_FLOAT_EQ(out.y, c.out.y) << c.in.x << ", " << c.in.y;
  }
}

class BallTest : public testing_support::PlayFieldFixture {
 protected:
  /// A level of a few bricks far up in the corners, out of the ball's way.
  void OpenQuietLevel() { OpenLevel({BrickAt(-2.2f, 3.45f), BrickAt(2.2f, 3.45f)}); }

  /// Sends `ball` straight down into the floor, clear of the paddle.
  void Drop(Ball& ball, float x = 1.5f) { Throw(ball, {x, -4.2f}, -90); }

  // The spare waits beside the first ball and is not thrown. A Ref is returned so that a test can
  // tell later whether this very ball is the one left.
  engine::Ref<engine::GameObject> SpareBall() {
    engine::ObjectTemplate ball = engine_->resources().Template("bricks/ball");
    return engine_->scene().InstantiateAt(ball, {0.8f, 0, 1}).ref();
  }

  // Needs the label object in the scene, as the lookup is not checked; the test that calls it
  // creates the label first.
  std::string HeartsLabel() {
    return engine_->scene().Find("ui-number-of-hearts")->GetComponent<engine::TextLabel>()->text;
  }

  bool PursuerOn() { return Paddle().parent()->GetComponent<PlatformPointerPursuer>()->enabled(); }

  /// Presses on the waiting ball's aiming control and lets go: a straight-up launch.
  void AimAndRelease() {
    // The position is read once, so press and release fall on the same point and the arrow keeps
    // its first direction, straight up.
    engine::Vec2 at = FirstBall().gameObject().position().xy();
    PointerDown(at);
    Frames(1);
    PointerUp(at);
    Frames(2);
  }

  void BreakEveryBrick() {
    // The list is complete before the loop starts, so breaking bricks does not disturb the walk
    // over them.
    for (engine::GameObject* brick : engine_->scene().FindAllWithTag("NormalBrick")) {
      brick->GetComponent<Brick>()->BreakBrick();
    }
  }
};

/// A ball lost between the last brick breaking and the level-complete window, with hearts left.
class WonLevelTest : public BallTest, public ::testing::WithParamInterface<int> {};

TEST_P(WonLevelTest, SpendsNoHeart) {
  const int hearts = GetParam();
  OpenQuietLevel();
  SceneValues::hearts = hearts;
  // Hearts live both in the running scene and in the save. Both get the same number, so a heart
  // taken from either would show. Loading first keeps the other saved fields.
  GameData saved = GameDataManager::LoadData(*engine_);
  saved.hearts = hearts;
  GameDataManager::SaveData(*engine_, saved);
  // Every brick must be broken before the ball reaches the floor, for that is what makes the loss
  // free.
  BreakEveryBrick();
  Drop(FirstBall());
  // Past the 1.5 s after which a lost ball would cost its heart. The further 1.5 s below pass the
  // 3 s until the level completes.
  Seconds(2);
  EXPECT_EQ(SceneValues::hearts, hearts);
  EXPECT_EQ(GameDataManager::LoadData(*engine_).hearts, hearts);
  EXPECT_TRUE(Balls().empty()) << "no new ball is served";
  Seconds(1.5);
  EXPECT_TRUE(SceneValues::isLevelComplete);
  EXPECT_EQ(SceneValues::hearts, hearts);
}

// One heart is the case where a spend would leave none; three is the case with hearts to spare.
INSTANTIATE_TEST_SUITE_P(Hearts, WonLevelTest, ::testing::Values(1, 3));

TEST_F(BallTest, PaddleFollowsThePointerFromEachLaunchOn) {
  OpenQuietLevel();
  SceneValues::hearts = 1;
  EXPECT_FALSE(PursuerOn()) << "the first ball waits like every other";
  EXPECT_FALSE(Paddle().GetComponent<engine::Collider2D>()->enabled());
  AimAndRelease();
  EXPECT_TRUE(PursuerOn());
  Drop(FirstBall());
  // Covers the short fall, 1.5 s until the heart goes and 1 s more until the served ball can be
  // aimed.
  Seconds(2.8);  // the heart is spent and the new ball can be aimed
  ASSERT_EQ(Balls().size(), 1u);
  EXPECT_FALSE(PursuerOn());
  AimAndRelease();
  EXPECT_TRUE(PursuerOn());
  EXPECT_TRUE(Paddle().GetComponent<engine::Collider2D>()->enabled());
}

TEST_F(BallTest, EachBallHasOneShadow) {
  OpenQuietLevel();
  SceneValues::hearts = 2;
  EXPECT_EQ(engine_->scene().FindComponents<BallShadow>().size(), 1u);
  // Two hearts allow two losses. Each served ball is launched as well, so a shadow added by
  // serving or by launching would be counted in the next round.
  for (int spent = 1; spent <= 2; ++spent) {
    Drop(FirstBall());
    Seconds(2.8);
    ASSERT_EQ(Balls().size(), 1u);
    EXPECT_EQ(engine_->scene().FindComponents<BallShadow>().size(), 1u) << spent << " spent";
    AimAndRelease();
  }
}

TEST_F(BallTest, SpeedIsKeptAtFourThroughBounces) {
  OpenQuietLevel();
  Ball& ball = FirstBall();
  Throw(ball, {0, -1}, 30);
  int bounces = 0;
  engine::Vec2 last = ball.rb->velocity();
  int steady = 0;
  const int frames = 240;
  for (int frame = 0; frame < frames; ++frame) {
    Frames(1);
    engine::Vec2 v = ball.rb->velocity();
    // A change of sign in either component is a bounce; a corner that turns both in one frame
    // counts once.
    if ((v.x > 0) != (last.x > 0) || (v.y > 0) != (last.y > 0)) ++bounces;
    last = v;
    if (std::abs(v.Length() - Ball::kSpeed) < 0.02f) ++steady;
  }
  EXPECT_GE(bounces, 3) << "the ball should have crossed the field a few times";
  // Between a corrected bounce and the next regulation (at most 0.1 s) the speed may differ.
  EXPECT_GT(steady, frames * 8 / 10);
  EXPECT_NEAR(ball.rb->velocity().Length(), Ball::kSpeed, 0.5f);
}

TEST_F(BallTest, LosingOneOfTwoBallsCostsNothing) {
  OpenQuietLevel();
  SceneValues::hearts = 1;
  engine::Ref<engine::GameObject> spare = SpareBall();
  Frames(1);
  Drop(FirstBall());
  // Longer than a lost last ball needs to cost a heart and have its successor served, so neither
  // can still be on its way.
  Seconds(3);
  EXPECT_EQ(SceneValues::hearts, 1);
  EXPECT_EQ(SceneValues::gameOver, 0);
  ASSERT_EQ(Balls().size(), 1u);
  EXPECT_TRUE(Balls()[0] == spare.Get()) << "no new ball is served";
}

TEST_F(BallTest, LosingTheLastBallIsMarkedWhereItFell) {
  // The floor lights up where the last ball fell, with a sound of its own; one of two balls
  // lost marks nothing.
  struct Case {
    const char* what;
    bool spare;
    int hearts;
  };
  for (Case c : {Case{"with a heart left", false, 1}, Case{"with none left", false, 0},
                 Case{"one of two", true, 1}}) {
    // Opens the level again for every case, so no flash or spare ball is carried over. The hearts
    // are set after it.
    OpenQuietLevel();
    SceneValues::hearts = c.hearts;
    engine::Ref<engine::GameObject> spare =
        c.spare ? SpareBall() : engine::Ref<engine::GameObject>();
    Frames(1);
    Ball& lost = FirstBall();
    Drop(lost, -1.2f);
    Seconds(0.3);
    engine::GameObject* flash = engine_->scene().Find("floor-flash");
    if (c.spare) {
      EXPECT_EQ(flash, nullptr) << c.what;
      // The lost ball can still be asked for its sound, since a broken ball stays in the scene for
      // 40 s.
      EXPECT_FALSE(lost.lostSound->isPlaying()) << c.what;
      continue;
    }
    ASSERT_NE(flash, nullptr) << c.what;
    EXPECT_NEAR(flash->position().x, -1.2f, 0.05f) << c.what;
    EXPECT_NEAR(flash->position().y, -5, 0.05f) << c.what << ": on the floor";
    EXPECT_TRUE(lost.lostSound->isPlaying()) << c.what;
    Seconds(1);
    EXPECT_EQ(engine_->scene().Find("floor-flash"), nullptr) << c.what << ": a short flash";
  }
}

TEST_F(BallTest, LastBallLostWithAHeartSpendsItAndServesANewBall) {
  OpenQuietLevel();
  // Put in the scene by hand under the name that HeartsLabel looks up, so that the change from x1
  // to x0 can be read.
  engine::GameObject& hearts = engine_->scene().CreateObject("ui-number-of-hearts");
  hearts.AddComponent<engine::TextLabel>().text = "x1";
  SceneValues::hearts = 1;
  // A Ref tells whether its object still exists, which a plain pointer could not.
  engine::Ref<engine::GameObject> first = Balls()[0]->ref();
  Drop(FirstBall());
  Seconds(0.3);
  EXPECT_TRUE(Balls().empty()) << "the lost ball no longer counts";
  EXPECT_TRUE(first) << "a broken ball stays 40 s";

  // 1.4 s after the drop the heart is still there; at 1.7 s, with the fall included, it must be
  // gone.
  Seconds(1.1);
  EXPECT_EQ(SceneValues::hearts, 1) << "the heart goes 1.5 s after the loss";
  Seconds(0.3);
  EXPECT_EQ(SceneValues::hearts, 0);
  EXPECT_EQ(HeartsLabel(), "x0");
  EXPECT_EQ(GameDataManager::LoadData(*engine_).hearts, 0);
  EXPECT_FALSE(PursuerOn());
  EXPECT_FLOAT_EQ(Paddle().localPosition().x, Ball::kParkedPaddleX);
  ASSERT_EQ(Balls().size(), 1u);
  engine::GameObject* served = Balls()[0];
  EXPECT_FLOAT_EQ(served->position().y, Ball::kWaitingPosition.y);
  EXPECT_FALSE(served->FindChild("router")->activeSelf());

  Seconds(1);
  EXPECT_TRUE(served->FindChild("router")->activeSelf()) << "aimable 1 s after it was served";
  EXPECT_TRUE(served->FindChild("router-indicator")->activeSelf());
  EXPECT_EQ(SceneValues::gameOver, 0);
}

TEST_F(BallTest, LastBallLostWithoutHeartsEndsTheGame) {
  OpenQuietLevel();
  SceneValues::hearts = 0;
  Drop(FirstBall());
  // Half a second is too early for the end of the game, 1.3 s is late enough. The delay is thus
  // shorter than the one before a heart is spent.
  Seconds(0.5);
  EXPECT_EQ(SceneValues::gameOver, 0);
  EXPECT_EQ(engine_->scene().FindWithTag("Popup"), nullptr);
  Seconds(0.8);
  EXPECT_EQ(SceneValues::gameOver, 1);
  EXPECT_NE(engine_->scene().FindWithTag("Popup"), nullptr) << "the continue window";
  // Behind the window the game runs at a twentieth of its speed; it is not stopped.
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0.05f);
  EXPECT_FALSE(PursuerOn());
  EXPECT_TRUE(Balls().empty());
}

TEST_F(BallTest, NoGameOverOnceEveryBrickIsBroken) {
  OpenQuietLevel();
  SceneValues::hearts = 0;
  for (engine::GameObject* brick : engine_->scene().FindAllWithTag("NormalBrick")) {
    brick->GetComponent<Brick>()->BreakBrick();
  }
  Drop(FirstBall());
  // The test above sees the game end within 1.3 s, so after 2 s a wrong ending would have shown.
  Seconds(2);
  EXPECT_EQ(SceneValues::gameOver, 0);
  EXPECT_EQ(engine_->scene().FindWithTag("Popup"), nullptr);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 1);
  // The floor contact found every brick broken: the level completes 3 s after it.
  Seconds(1.2);
  EXPECT_TRUE(SceneValues::isLevelComplete);
  EXPECT_FALSE(Paddle().GetComponent<engine::Collider2D>()->enabled());
}

TEST_F(BallTest, LevelCompleteLeavesTheBallsInert) {
  OpenLevel({BrickAt(0, 1)});
  Ball& ball = FirstBall();
  // Thrown straight up, the ball has no sideways speed, and a corrected bounce turns that 0 into
  // 1. It comes back drifting to the right, so the paddle is sent to x = 1.
  PointerMove({1, -1});  // the paddle waits under the ball's way back
  Throw(ball, {0, 0}, 90);
  Seconds(0.5);
  EXPECT_EQ(SceneValues::brokenBricks, 1);
  EXPECT_FALSE(SceneValues::isLevelComplete);
  Seconds(3);
  EXPECT_TRUE(SceneValues::isLevelComplete);
  // The ball object stays in the scene and keeps its tag; what goes is its Ball component.
  ASSERT_EQ(Balls().size(), 1u);
  EXPECT_EQ(Balls()[0]->GetComponent<Ball>(), nullptr) << "balls no longer react";
  EXPECT_FALSE(PursuerOn());
}

TEST_F(BallTest, BurningBallPassesThroughBricksBreakingThem) {
  // Three bricks stand in the ball's path. The fourth is off to the side and stays whole, so the
  // level is not finished during the flight.
  OpenLevel({BrickAt(0, 1), BrickAt(0, 1.25f), BrickAt(0, 1.5f), BrickAt(2, 3)});
  SceneValues::fireballRunning = true;
  // Burning is put together by hand from three parts: the shared flag, the bricks turned into
  // triggers and the ball's own state.
  for (engine::GameObject* brick : engine_->scene().FindAllWithTag("NormalBrick")) {
    brick->GetComponent<Brick>()->TriggerMode(true);
  }
  Ball& ball = FirstBall();
  ball.Burn();
  EXPECT_FLOAT_EQ(ball.gameObject().localScale().x, Ball::kBurningScale);
  Throw(ball, {0, 0}, 90);
  bool turned = false;
  for (int frame = 0; frame < 30; ++frame) {  // half a second: past the bricks, short of the top
    Frames(1);
    // Looked at in every frame, because a ball that bounced down and up again would look right at
    // the end.
    if (ball.rb->velocity().y <= 0) turned = true;
  }
  EXPECT_EQ(SceneValues::brokenBricks, 3);
  EXPECT_FALSE(turned) << "bricks that are triggers do not bounce the ball";
  // A corrected bounce would have left a sideways speed of 1, so 0 also shows that no correction
  // took place.
  EXPECT_NEAR(ball.rb->velocity().x, 0, 1e-3);
}

TEST_F(BallTest, BombBallExplodesOnEachBrickItHits) {
  // Two pairs of bricks: the ball hits the lower brick of each pair; its blast takes the other.
  OpenLevel({BrickAt(0, 1), BrickAt(0.5f, 1), BrickAt(-1.5f, 1.5f), BrickAt(-1, 1.5f),
             BrickAt(2.2f, 3.45f)});
  SceneValues::bombRunning = true;
  Ball& ball = FirstBall();
  ball.BecomeBomb();
  Throw(ball, {0, 0}, 90);
  Seconds(0.3);
  EXPECT_EQ(SceneValues::brokenBricks, 2) << "the brick hit and the one beside it";
  // Thrown again from below the second pair. The far corner brick is left over, so four broken
  // bricks do not finish the level.
  Throw(ball, {-1.5f, 0.5f}, 90);
  Frames(20);
  EXPECT_EQ(SceneValues::brokenBricks, 4) << "a second explosion on the next brick hit";
  // Twelve frames are 0.2 s, twice the length of the blast.
  Frames(12);
  EXPECT_FALSE(ball.Bomb->activeSelf()) << "the blast lasts 0.1 s";
}

TEST_F(BallTest, BombBallDoesNotBreakBricksThatAreTriggers) {
  OpenLevel({BrickAt(0, 1), BrickAt(2.2f, 3.45f)});
  SceneValues::bombRunning = true;
  // FindWithTag gives a single brick, and it has to be the one at (0, 1) in the ball's path.
  // Unlike in the burning test just the bomb flag is set, and then meeting a trigger breaks
  // nothing.
  engine_->scene().FindWithTag("NormalBrick")->GetComponent<Brick>()->TriggerMode(true);
  Throw(FirstBall(), {0, 0}, 90);
  Seconds(0.4);
  EXPECT_EQ(SceneValues::brokenBricks, 0);
}

}  // namespace
}  // namespace brickfall
