/*
 * Exercises bullets and bomb blasts against real bricks: the rhythm of the gun, what stops a
 * bullet, and which bricks a blast reaches. Bricks are looked up by nearest position, bullets are
 * held through Refs that turn false once the object is gone, and the tests step frame by frame
 * where the moment of an event matters.
 */
#include "powerups/bullets_pu.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.hpp"
#include "playfield/brick.hpp"
#include "playfield/platform.hpp"
#include "playfield/unbreakable_brick.hpp"
#include "state/scene_values.hpp"
#include "support/power_up_fixture.hpp"

namespace brickfall {
namespace {

class BulletsTest : public testing_support::PowerUpFixture {
 protected:
  static LevelObjectData UnbreakableAt(float x, float y) {
    LevelObjectData record = BrickAt(x, y);
    record.objType = "UnbreakableBrick";
    record.brickColor.reset();
    return record;
  }

  /// The object tagged `tag` nearest to (x, y).
  engine::GameObject& Nearest(const std::string& tag, float x, float y) const {
    // At least one object must carry the tag, as the result is dereferenced; of two equally near,
    // the first found wins.
    engine::GameObject* best = nullptr;
    float bestDistance = 1e9f;
    for (engine::GameObject* object : engine_->scene().FindAllWithTag(tag)) {
      float distance = (object->position().xy() - engine::Vec2{x, y}).Length();
      if (distance < bestDistance) {
        best = object;
        bestDistance = distance;
      }
    }
    return *best;
  }
  // Also finds a brick after it broke: the object keeps its tag and place, which the checks of
  // broken rely on.
  Brick& BrickNear(float x, float y) const {
    return *Nearest("NormalBrick", x, y).GetComponent<Brick>();
  }

  engine::Ref<engine::GameObject> Fire(float x, float y) {
    engine::ObjectTemplate bullet = engine_->resources().Template("bricks/bullet");
    return engine_->scene().InstantiateAt(bullet, {x, y, 1}).ref();
  }
};

TEST_F(BulletsTest, ASixSecondEffectFiresAboutThirtyPairs) {
  OpenField();
  const double start = GameTime();
  Pick(&PowerUp::Bullets);
  // Refs rather than addresses, because bullets are removed while the loop runs and a new one may
  // be given an old address.
  std::vector<engine::Ref<engine::GameObject>> seen;
  std::vector<double> pairTimes;
  std::vector<int> pairSizes;
  // Runs half a second past the 6 s effect, so that a shot fired too late would be seen.
  while (GameTime() - start < 6.5) {
    Frames(1);
    int fresh = 0;
    const float gunX = Paddle().position().x;
    for (Bullet* bullet : engine_->scene().FindComponents<Bullet>()) {
      engine::GameObject& object = bullet->gameObject();
      bool known = false;
      for (const auto& old : seen) known = known || old.Is(&object);
      if (known) continue;
      seen.push_back(object.ref());
      ++fresh;
      EXPECT_NEAR(std::abs(object.position().x - gunX), BulletsPU::kOffset, 1e-3f);
    }
    if (fresh > 0) {
      pairTimes.push_back(GameTime() - start);
      pairSizes.push_back(fresh);
    }
  }
  ASSERT_GE(pairTimes.size(), 2u);
  // Pairs come at 0.15 s and then every 0.2 s: the thirtieth is due at 0.15 + 29 * 0.2 = 5.95 s.
  // One more or fewer is allowed.
  EXPECT_GE(pairTimes.size(), 29u);
  EXPECT_LE(pairTimes.size(), 31u);
  for (int size : pairSizes) EXPECT_EQ(size, 2);
  const double frame = 1.0 / 60;
  EXPECT_NEAR(pairTimes[0], 0.15, frame + 1e-6);
  EXPECT_NEAR(pairTimes[1], 0.35, 2 * frame + 1e-6);
  EXPECT_LE(pairTimes.back(), 6 + frame) << "the gun stops with the effect";
  EXPECT_FALSE(Paddle().GetComponent<Platform>()->bulletsPU->activeSelf());
}

TEST_F(BulletsTest, BulletsPassBrokenBricksAndStopAtTheFirstBrickStanding) {
  OpenField(
      {BrickAt(-1.5f, 1), BrickAt(-1.5f, 2), UnbreakableAt(1.5f, 1.5f), BrickAt(2.2f, 3.45f)});
  BrickNear(-1.5f, 1).BreakBrick();
  auto& block = *Nearest("UnbreakableBrick", 1.5f, 1.5f).GetComponent<UnbreakableBrick>();
  engine::Ref<engine::GameObject> throughBroken = Fire(-1.5f, -1);
  engine::Ref<engine::GameObject> atBlock = Fire(1.5f, -1);
  engine::Ref<engine::GameObject> toNothing = Fire(0, -1);

  bool lit = false;
  // Stops in the very frame the bullet goes, so the block's colour is read at that moment and not
  // later.
  for (int frame = 0; frame < 60 && atBlock; ++frame) {
    Frames(1);
    if (!atBlock) lit = block.spriteColor->color == engine::Color{1, 1, 1, 1};
  }
  EXPECT_FALSE(atBlock) << "removed on the unbreakable brick";
  EXPECT_TRUE(lit) << "which it lit up";
  Seconds(0.3);
  EXPECT_TRUE(BrickNear(-1.5f, 2).broken) << "the bullet went through the broken brick";
  EXPECT_FALSE(throughBroken);
  // One was broken by hand above and one by the bullet.
  EXPECT_EQ(SceneValues::brokenBricks, 2);
  EXPECT_FALSE(BrickNear(2.2f, 3.45f).broken);

  GameSeconds(2.4);  // 2.9 s after firing
  EXPECT_TRUE(toNothing);
  GameSeconds(0.2);
  EXPECT_FALSE(toNothing) << "removed after 3 s";
}

TEST_F(BulletsTest, ABlastOverlappingThreeBricksBreaksAllThree) {
  OpenField({BrickAt(-0.25f, 1), BrickAt(0, 1), BrickAt(0.25f, 1), BrickAt(0.9f, 1),
             BrickAt(2.2f, 3.45f)});
  Ball& ball = FirstBall();
  ball.gameObject().SetPosition({0, 1.25f, 1});
  // Switched on by hand, without a pickup or a hit, so the reach of the blast is tested alone.
  ball.Bomb->SetActive(true);
  Frames(3);
  EXPECT_TRUE(BrickNear(-0.25f, 1).broken);
  EXPECT_TRUE(BrickNear(0, 1).broken);
  EXPECT_TRUE(BrickNear(0.25f, 1).broken);
  EXPECT_FALSE(BrickNear(0.9f, 1).broken) << "out of reach";
}

TEST_F(BulletsTest, ABombBallExplodesOnTheBrickItHits) {
  OpenField({BrickAt(-0.25f, 1), BrickAt(0, 1), BrickAt(0.25f, 1), BrickAt(0.9f, 1),
             BrickAt(2.2f, 3.45f)});
  Pick(&PowerUp::Bomb);
  Ball& ball = FirstBall();
  Throw(ball, {0, -0.5f}, 90);
  // Waits up to 2 s for the hit and stops in the frame the brick breaks, while the blast is still
  // on.
  for (int frame = 0; frame < 120 && !BrickNear(0, 1).broken; ++frame) Frames(1);
  ASSERT_TRUE(BrickNear(0, 1).broken);
  EXPECT_TRUE(ball.Bomb->activeSelf());
  // Three frames are 0.05 s, within the blast's 0.1 s; the wait of 0.15 s below goes past its end.
  Frames(3);
  EXPECT_TRUE(BrickNear(-0.25f, 1).broken);
  EXPECT_TRUE(BrickNear(0.25f, 1).broken);
  EXPECT_FALSE(BrickNear(0.9f, 1).broken);
  GameSeconds(0.15);
  EXPECT_FALSE(ball.Bomb->activeSelf()) << "the blast lasts 0.1 s";
}

}  // namespace
}  // namespace brickfall
