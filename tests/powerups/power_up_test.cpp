/*
 * Runs power-up capsules in a simulated play field and checks which effect a capsule starts, how
 * long it lasts and how it can end early. Most tests pick a kind by its PowerUp flag, advance the
 * engine by frames, game seconds or real seconds, and compare the counts and running flags in
 * SceneValues with visible signs such as ball colour or brick triggers. SceneValues is shared
 * static state, so a loop has to end the effects of one round before the next. Capsules that may
 * vanish are held through engine::Ref, which tests false once the object is removed.
 */
#include "powerups/power_up.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"
#include "playfield/ball.hpp"
#include "playfield/brick.hpp"
#include "playfield/platform.hpp"
#include "powerups/power_up_generator.hpp"
#include "state/level_colors.hpp"
#include "state/scene_values.hpp"
#include "support/power_up_fixture.hpp"

namespace brickfall {
namespace {

constexpr engine::Color kBombColor = engine::Color::FromBytes(99, 99, 99);
constexpr engine::Color kBurningColor = engine::Color::FromBytes(255, 255, 155);

// Cuts the name at the clone suffix, so "bomb(Clone)" gives "bomb" and can be compared with the
// plain kind names. A name without the suffix comes back whole.
std::string Shown(const PowerUp& capsule) {
  std::string name = capsule.gameObject().GetComponent<engine::SpriteRenderer>()->sprite.name;
  auto clone = name.find("(Clone)");
  return clone == std::string::npos ? name : name.substr(0, clone);
}

// Opens the default field before each test. Tests that need a level of their own use a separate
// fixture, because the field is already open when the test body starts.
class PowerUpTest : public testing_support::PowerUpFixture {
 protected:
  void SetUp() override { OpenField(); }

  engine::Color BallColor() const { return FirstBall().sprite->color; }
  engine::GameObject& Gun() const { return *Paddle().GetComponent<Platform>()->bulletsPU.Get(); }
  // One solid brick is enough to make this false. With no normal brick in the scene it returns
  // true, so the answer means something only while bricks are standing.
  bool BricksAreTriggers() const {
    bool all = true;
    for (engine::GameObject* brick : engine_->scene().FindAllWithTag("NormalBrick")) {
      all = all && brick->GetComponent<Brick>()->boxCollider->isTrigger;
    }
    return all;
  }
  /// Removes every ball but the first.
  void RemoveExtraBalls() {
    std::vector<engine::GameObject*> balls = Balls();
    for (std::size_t i = 1; i < balls.size(); ++i) engine_->scene().Destroy(*balls[i]);
    // Removal shows up after a frame, so without this the next call to Balls could still count the
    // destroyed ones.
    Frames(1);
  }
  /// The hold-to-speed button, made here when the scene has none yet.
  engine::Button& SpeedButton() {
    engine::GameObject* holder = engine_->scene().Find("speed-btn");
    if (!holder) holder = &engine_->scene().CreateObject("speed-btn");
    auto* button = holder->GetComponent<engine::Button>();
    // An object that exists without a button gets one, and later calls find that same component
    // instead of adding a second.
    return button ? *button : holder->AddComponent<engine::Button>();
  }
  float TimeScale() const { return engine_->time().timeScale; }
};

TEST_F(PowerUpTest, RandomCapsuleDrawsEachKindAFifthOfTheTime) {
  PowerUp& capsule = NewCapsule(nullptr, {2, 1}, true);
  Frames(2);
  ASSERT_EQ(capsule.sprites.size(), 5u);
  std::map<std::string, int> counts;
  const int draws = 2000;
  for (int i = 0; i < draws; ++i) {
    capsule.SetPowerUpSprite();
    ++counts[Shown(capsule)];
  }
  // Has to come before the loop below, since indexing the map with a missing kind would insert it
  // and hide the gap.
  EXPECT_EQ(counts.size(), 5u);
  // With 2000 draws at one in five, the expected count is 400 and the standard deviation is the
  // square root of 2000 × 0.2 × 0.8, about 17.9. Counts from 340 to 460 therefore pass.
  for (const char* kind : {"bomb", "bullets", "fireball", "multiballs", "fastforward"}) {
    EXPECT_NEAR(counts[kind], draws / 5, 60) << kind;  // more than three standard deviations
  }
}

TEST_F(PowerUpTest, RandomCapsuleStartsTheEffectItsSpriteShows) {
  std::map<std::string, int> seen;
  // Stops as soon as all five kinds have come up. At one in five per draw, a given kind stays away
  // for all 60 rounds with a chance of 0.8 to the power 60, about 1.5 in a million.
  for (int round = 0; round < 60 && seen.size() < 5; ++round) {
    PowerUp& capsule = NewCapsule(nullptr, {2, 1}, true);
    Frames(2);  // the sprite is drawn 0.01 s after the start
    std::string shown = Shown(capsule);
    // Taken before the start because multiballs is recognised here by the growth in balls, not by
    // a counter.
    std::size_t balls = Balls().size();
    capsule.StartPowerUp();
    // Records all five effects, not just the expected one, so the loop below also fails when a
    // capsule starts something its sprite does not show.
    const std::map<std::string, bool> started = {
        {"bomb", SceneValues::bombCalls == 1},
        {"bullets", SceneValues::bulletsCalls == 1},
        {"fireball", SceneValues::fireballCalls == 1},
        {"multiballs", Balls().size() > balls},
        {"fastforward", SceneValues::fastForwardCalls == 1}};
    for (const auto& [kind, on] : started) {
      EXPECT_EQ(on, kind == shown) << "the capsule shows " << shown << "; effect " << kind;
    }
    ++seen[shown];
    // Brings the counters back to zero so that "equals 1" holds again for the next capsule. The
    // added balls are cleared separately, by the next call.
    capsule.FinishAllPowerUps(true);
    RemoveExtraBalls();
  }
  EXPECT_EQ(seen.size(), 5u) << "every kind came up";
}

// A second capsule of a running effect raises its count; the first capsule's timer only lowers
// it again, and the effect runs until the second capsule's own time is up.
TEST_F(PowerUpTest, ASecondCapsuleOfAnEffectKeepsItOnUntilItsOwnTimeIsUp) {
  struct Case {
    const char* effect;
    testing_support::PowerUpFixture::KindFlag pick;
    // Both pointers refer to the static values themselves, so every check after a wait reads the
    // current state.
    bool* running;
    int* calls;
    /// Fast forward runs for seconds of real time; the others in game time.
    bool realTime;
    /// How long one capsule's effect lasts, and the time between the two pickups, seconds.
    double duration;
    // Must be more than 0.2 and less than the duration, because the waits below are worked out
    // from both.
    double gap;
    /// Whether the effect's look is on (the ball's colour or size, the wide paddle).
    std::function<bool()> looksOn;
  };
  const Case cases[] = {
      {"bomb", &PowerUp::Bomb, &SceneValues::bombRunning, &SceneValues::bombCalls, false, 8, 5,
       [this] { return BallColor() == kBombColor; }},
      {"fireball", &PowerUp::Fireball, &SceneValues::fireballRunning, &SceneValues::fireballCalls,
       false, 15, 5,
       [this] {
         return FirstBall().gameObject().localScale().x == Ball::kBurningScale &&
                BricksAreTriggers();
       }},
      {"fast forward", &PowerUp::FastForward, &SceneValues::fastForwardRunning,
       &SceneValues::fastForwardCalls, true, 6, 3,
       [this] { return Count("ff-platform") == 1 && TimeScale() == 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    // Fast forward itself speeds game time up fivefold, so its six real seconds would be thirty
    // game seconds. Waiting on the wrong clock would miss the checkpoints.
    auto wait = [&](double seconds) { c.realTime ? Seconds(seconds) : GameSeconds(seconds); };
    engine::Ref<engine::GameObject> first = Pick(c.pick).gameObject().ref();
    wait(c.gap);
    engine::Ref<engine::GameObject> second = Pick(c.pick).gameObject().ref();
    EXPECT_EQ(*c.calls, 2);
    EXPECT_TRUE(c.looksOn()) << "one look for both capsules";

    // For the bomb, the pickups are at 0 and 5 s and the first timer ends at 8 s. This wait of 3.1
    // s stops at 8.1 s, just after it.
    wait(c.duration - c.gap + 0.1);
    EXPECT_EQ(*c.calls, 1) << "the first timer only lowers the count";
    EXPECT_TRUE(*c.running);
    EXPECT_TRUE(c.looksOn());
    EXPECT_FALSE(first) << "the first capsule is removed with its timer";
    EXPECT_TRUE(second);

    // The bomb's second timer ends at 5 + 8 = 13 s. This wait reaches 12.9 s, where the effect
    // must still run, and the next one reaches 13.1 s, where it must be over.
    wait(c.gap - 0.2);
    EXPECT_TRUE(*c.running);
    wait(0.2);
    EXPECT_FALSE(*c.running);
    EXPECT_EQ(*c.calls, 0);
    EXPECT_FALSE(c.looksOn());
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_EQ(BallColor(), AccentColor());
    // The effect ends at once, but the capsule and the wide paddle are only gone after a further
    // frame.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Count("ff-platform"), 0);
  }
}

TEST_F(PowerUpTest, AFireballCaughtDuringTheBombEndsItAtOnce) {
  Pick(&PowerUp::Bomb);
  GameSeconds(2);
  // No earlier flash may be left, or the count of two below would not belong to the fireball
  // pickup and the bomb's end alone.
  ASSERT_EQ(Count("flash"), 0);
  Pick(&PowerUp::Fireball);
  EXPECT_FALSE(SceneValues::bombRunning);
  EXPECT_EQ(SceneValues::bombCalls, 0);
  EXPECT_EQ(Count("flash"), 2) << "the pickup's and the bomb's end";
  EXPECT_TRUE(SceneValues::fireballRunning);
  EXPECT_EQ(BallColor(), kBurningColor);
  EXPECT_TRUE(BricksAreTriggers());

  // Together with the 2 s above this makes 8.1 s, just past the bomb's 8 s.
  GameSeconds(6.1);  // the bomb capsule's own timer runs out
  // The early end had already set the count to 0, and the capsule's timer still takes one off. The
  // flag, the fireball and the ball's colour must not be disturbed by that.
  EXPECT_EQ(SceneValues::bombCalls, -1);
  EXPECT_FALSE(SceneValues::bombRunning);
  EXPECT_TRUE(SceneValues::fireballRunning);
  EXPECT_EQ(BallColor(), kBurningColor);
}

TEST_F(PowerUpTest, MultiballsAddsTwoOrThreeLaunchedBalls) {
  std::map<std::size_t, int> added;
  // If two and three balls are equally likely, each comes up 20 times on average with a standard
  // deviation of about 3.2, so the minimum of 10 below lies about three deviations down.
  for (int round = 0; round < 40; ++round) {
    std::size_t before = Balls().size();
    engine::Ref<engine::GameObject> capsule = Pick(&PowerUp::Multiballs).gameObject().ref();
    std::vector<engine::GameObject*> balls = Balls();
    ++added[balls.size() - before];
    // The launch and the capsule's lifetime are checked in one round only, since the waits take
    // 3.1 s of game time.
    if (round == 0) {
      Ball& extra = *balls.back()->GetComponent<Ball>();
      EXPECT_TRUE(extra.collider2d->enabled());
      EXPECT_GT(extra.rb->velocity().Length(), 0) << "launched at once";
      GameSeconds(2.9);
      EXPECT_TRUE(capsule);
      GameSeconds(0.2);
      EXPECT_FALSE(capsule) << "removed 3 s after the pickup";
    }
    RemoveExtraBalls();
  }
  // Exactly two different gains may occur. The lookups below then pin them to 2 and 3, as any
  // other key would leave one of those counts at zero.
  ASSERT_EQ(added.size(), 2u);
  EXPECT_GE(added[2], 10);
  EXPECT_GE(added[3], 10);
}

TEST_F(PowerUpTest, FastForwardRunsFiveTimesFasterForSixRealSeconds) {
  engine::Button& speed = SpeedButton();
  const float paddleY = PaddleY();
  Ball& ball = FirstBall();
  // The ball starts level with the paddle and moving down, so the pickup has to lift it to 0.7
  // above the paddle, which is 0.3 above the wide paddle's centre.
  ball.gameObject().SetPosition({0.5f, paddleY, 1});  // below the wide paddle to come
  ball.rb->SetVelocity({1, -3});
  ASSERT_FLOAT_EQ(TimeScale(), 1);
  // Both clocks are noted because the effect is measured on each: 6 real seconds at scale 5 must
  // give 30 game seconds.
  const double game = GameTime(), real = engine_->time().realtime;

  engine::Ref<engine::GameObject> capsule = Pick(&PowerUp::FastForward).gameObject().ref();
  EXPECT_FLOAT_EQ(TimeScale(), 5);
  EXPECT_EQ(Count("ff-platform"), 1);
  engine::GameObject* wide = SceneValues::fastForwardPlatformInstantiated.Get();
  ASSERT_NE(wide, nullptr);
  EXPECT_TRUE(wide->CompareTag("FFPlatform"));
  EXPECT_NEAR(wide->position().y, paddleY + 0.4f, 1e-4f);
  EXPECT_NEAR(ball.gameObject().position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(ball.gameObject().position().y, paddleY + 0.7f, 1e-4f);
  EXPECT_FALSE(SceneValues::puGenerator->spawning());
  EXPECT_FALSE(speed.interactable);

  // The wide paddle does not pick capsules up.
  engine::Ref<PowerUp> passing = NewCapsule(&PowerUp::Bomb, {1, paddleY + 1.2f}).ref<PowerUp>();
  // The frame limit keeps the test from hanging if the effect never ends.
  for (int frame = 0; frame < 2000 && SceneValues::fastForwardRunning; ++frame) Frames(1);
  EXPECT_NEAR(GameTime() - game, 30, 0.1);
  EXPECT_NEAR(engine_->time().realtime - real, 6, 0.05);
  // The capsule may have fallen away by now, so the reference is tested before its flag is read.
  EXPECT_FALSE(passing && passing->used);
  EXPECT_EQ(SceneValues::bombCalls, 0);

  EXPECT_FLOAT_EQ(TimeScale(), 1);
  EXPECT_GT(ball.rb->velocity().y, 0) << "balls are sent upward";
  EXPECT_TRUE(SceneValues::puGenerator->spawning());
  EXPECT_TRUE(speed.interactable);
  EXPECT_GE(Count("flash"), 1);
  Frames(1);
  EXPECT_EQ(Count("ff-platform"), 0);
  EXPECT_FALSE(SceneValues::fastForwardPlatformInstantiated);
  EXPECT_FALSE(capsule);
}

TEST_F(PowerUpTest, FinishAllPowerUpsEndsTheBombAndRemovesUsedCapsules) {
  engine::Ref<engine::GameObject> used = Pick(&PowerUp::Bomb).gameObject().ref();
  engine::Ref<engine::GameObject> falling =
      NewCapsule(&PowerUp::Bullets, {-2, 2}).gameObject().ref();
  // Far less than the bomb's 8 s, so the end checked below comes from the call and not from the
  // timer.
  Seconds(0.5);
  // As the ball does when its last one is lost: through the first capsule the scene finds.
  engine_->scene().FindWithTag("PowerUp")->GetComponent<PowerUp>()->FinishAllPowerUps(true);
  EXPECT_FALSE(SceneValues::bombRunning);
  EXPECT_EQ(SceneValues::bombCalls, 0);
  EXPECT_EQ(Count("flash"), 1);
  EXPECT_EQ(BallColor(), AccentColor());
  Frames(1);
  EXPECT_FALSE(used);
  ASSERT_TRUE(falling) << "a falling capsule falls on";
  EXPECT_LT(falling->GetComponent<PowerUp>()->rb->velocity().y, 0);
}

TEST_F(PowerUpTest, FinishAllPowerUpsEndsEffectsCaughtTwice) {
  // Their timers go with the capsules that held them, so nothing would end them later.
  for (int i = 0; i < 2; ++i) {
    Pick(&PowerUp::Bomb);
    Pick(&PowerUp::Bullets);
    Pick(&PowerUp::FastForward);
  }
  engine::Ref<engine::GameObject> falling =
      NewCapsule(&PowerUp::Bullets, {-2, 2}).gameObject().ref();
  // With a count of two, lowering it by one would leave the effect running, so the call has to
  // clear it completely.
  ASSERT_EQ(SceneValues::bombCalls, 2);
  ASSERT_TRUE(Gun().activeSelf());
  engine_->scene().FindWithTag("PowerUp")->GetComponent<PowerUp>()->FinishAllPowerUps(true);
  EXPECT_FALSE(SceneValues::bombRunning);
  EXPECT_FALSE(SceneValues::bulletsRunning);
  EXPECT_FALSE(SceneValues::fastForwardRunning);
  EXPECT_EQ(SceneValues::bombCalls, 0);
  EXPECT_EQ(SceneValues::bulletsCalls, 0);
  EXPECT_EQ(SceneValues::fastForwardCalls, 0);
  EXPECT_FALSE(Gun().activeSelf());
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  Frames(1);
  EXPECT_EQ(Count("ff-platform"), 0);
  // Six capsules were caught in the loop and one is still falling, so only that one may remain.
  ASSERT_EQ(engine_->scene().FindAllWithTag("PowerUp").size(), 1u);
  EXPECT_TRUE(falling);

  // Tested apart from the others because catching a fireball ends a running bomb, which would
  // spoil the bomb's count of two.
  Pick(&PowerUp::Fireball);
  Pick(&PowerUp::Fireball);
  engine_->scene().FindWithTag("PowerUp")->GetComponent<PowerUp>()->FinishAllPowerUps(true);
  EXPECT_FALSE(SceneValues::fireballRunning);
  EXPECT_EQ(SceneValues::fireballCalls, 0);
  EXPECT_FALSE(BricksAreTriggers());
}

TEST_F(PowerUpTest, ThePaddleCatchesACapsuleAndAMissedOneFallsOffTheScreen) {
  const float x = Paddle().position().x;
  PowerUp& caught = NewCapsule(&PowerUp::Bullets, {x, PaddleY() + 1.5f});
  // Starts at the same height as the caught one but 2.2 to the side, out of the paddle's reach.
  PowerUp& missed = NewCapsule(&PowerUp::Bomb, {x + 2.2f, PaddleY() + 1.5f});
  engine::Ref<engine::GameObject> missedObject = missed.gameObject().ref();
  Seconds(0.8);
  EXPECT_TRUE(caught.used);
  EXPECT_EQ(SceneValues::bulletsCalls, 1);
  EXPECT_TRUE(Gun().activeSelf());
  engine::GameObject* label = Paddle().GetComponent<Platform>()->powerUpName.Get();
  EXPECT_EQ(label->GetComponentInChildren<engine::TextLabel>(true)->text, "Bullets");
  // Must hold before the next check, because `missed` is a plain reference into this object and is
  // not valid once the object is removed.
  ASSERT_TRUE(missedObject);
  EXPECT_FALSE(missed.used);
  EXPECT_EQ(SceneValues::bombCalls, 0);

  Seconds(1.5);
  EXPECT_FALSE(missedObject) << "removed once well below the screen";
}

// Leaves the field closed so that the test can open it with a level in which a brick carries a
// capsule.
class HiddenCapsuleTest : public testing_support::PowerUpFixture {};

TEST_F(HiddenCapsuleTest, ABrokenBrickReleasesARandomCapsuleThatFalls) {
  LevelObjectData carrier = BrickAt(0.5f, 1);
  carrier.hasPu = true;
  carrier.puScaleX = carrier.puScaleY = 1.5f;
  carrier.puScaleZ = 1;
  OpenField({carrier, BrickAt(2.2f, 3.45f)});
  ASSERT_TRUE(engine_->scene().FindAllWithTag("PowerUp").empty())
      << "hidden while the brick stands";
  // The test relies on the tag search returning the carrier, which is listed first in the level.
  engine::GameObject& brick = *engine_->scene().FindWithTag("NormalBrick");
  brick.GetComponent<Brick>()->BreakBrick();
  Frames(2);
  std::vector<engine::GameObject*> capsules = engine_->scene().FindAllWithTag("PowerUp");
  ASSERT_EQ(capsules.size(), 1u);
  PowerUp& capsule = *capsules[0]->GetComponent<PowerUp>();
  EXPECT_TRUE(capsule.RandomPU);
  // The capsule has to be detached from its brick, or it would not fall independently of it.
  EXPECT_EQ(capsules[0]->parent(), nullptr);
  EXPECT_FLOAT_EQ(capsules[0]->localScale().x, PowerUp::kFallingScale);
  EXPECT_NEAR(capsule.rb->velocity().y, -PowerUp::kFallSpeed, 1e-4f);
  EXPECT_FALSE(Shown(capsule).empty());
}

}  // namespace
}  // namespace brickfall
