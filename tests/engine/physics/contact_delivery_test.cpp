#include <cmath>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

class ContactDeliveryTest : public PhysicsTest {};

TEST_F(ContactDeliveryTest, CollisionIsToldOnceToBothSidesAfterTheStep) {
  GameObject& ball = Ball("ball", {0, 0}, {10, 0});
  GameObject& brick = Box("brick", {2, 0}, {0.25f, 0.25f});
  Vec2 seenVelocity;
  Log(ball).onCollision = [&](GameObject&) {
    // The step is over: the bounce is already in the velocity. A correction made here, as the
    // ball's direction fix does, must survive into the next step.
    seenVelocity = Body(ball).velocity();
    Body(ball).SetVelocity({0, 3});
  };
  Run(1);

  EXPECT_EQ(Log(ball).events, std::vector<std::string>{"hit brick"});
  EXPECT_EQ(Log(brick).events, std::vector<std::string>{"hit ball"});
  EXPECT_LT(seenVelocity.x, -9.9f);
  EXPECT_NEAR(Body(ball).velocity().x, 0, 1e-4f);
  EXPECT_NEAR(Body(ball).velocity().y, 3, 1e-4f);
  EXPECT_GT(ball.position().y, 2.0f);  // went straight up at 3 units/s after the hit
}

struct SensorCase {
  const char* name;
  bool ballTrigger;
  bool brickTrigger;
  bool expectTrigger;
};

class SensorFlagTest : public ContactDeliveryTest,
                       public ::testing::WithParamInterface<SensorCase> {};

TEST_P(SensorFlagTest, KindOfContactFollowsTheTriggerFlags) {
  const SensorCase& c = GetParam();
  GameObject& ball = Ball("ball", {0, 0}, {10, 0});
  ball.GetComponent<engine::CircleCollider2D>()->isTrigger = c.ballTrigger;
  GameObject& brick = Box("brick", {2, 0}, {0.25f, 0.25f}, c.brickTrigger);
  Run(1);

  if (c.expectTrigger) {
    std::vector<std::string> ballSaw{"enter brick", "leave brick"};
    std::vector<std::string> brickSaw{"enter ball", "leave ball"};
    EXPECT_EQ(Log(ball).events, ballSaw);
    EXPECT_EQ(Log(brick).events, brickSaw);
    EXPECT_NEAR(Body(ball).velocity().x, 10, 1e-4f);  // passed through
  } else {
    EXPECT_EQ(Log(ball).events, std::vector<std::string>{"hit brick"});
    EXPECT_EQ(Log(brick).events, std::vector<std::string>{"hit ball"});
    EXPECT_LT(Body(ball).velocity().x, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, SensorFlagTest,
                         ::testing::Values(SensorCase{"solid", false, false, false},
                                           SensorCase{"brickTrigger", false, true, true},
                                           SensorCase{"ballTrigger", true, false, true},
                                           SensorCase{"bothTriggers", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactDeliveryTest, SwitchedOffComponentsHearContacts) {
  GameObject& ball = Ball("ball", {0, 0}, {10, 0});
  Log(ball).SetEnabled(false);
  Box("brick", {2, 0}, {0.25f, 0.25f});
  Run(1);
  EXPECT_EQ(Log(ball).events, std::vector<std::string>{"hit brick"});
}

TEST_F(ContactDeliveryTest, LongOverlapIsEnteredOnce) {
  GameObject& drop = Ball("drop", {0, 0}, {0.5f, 0});
  drop.GetComponent<engine::CircleCollider2D>()->isTrigger = true;
  GameObject& area = Box("area", {0, 0}, {4, 4}, true);
  Run(1);
  EXPECT_EQ(Log(drop).events, std::vector<std::string>{"enter area"});
  EXPECT_EQ(Log(area).events, std::vector<std::string>{"enter drop"});
}

TEST_F(ContactDeliveryTest, ColliderCutIntoPiecesTellsOneContact) {
  // A block with a V notch on top is concave, so it is cut into triangles; the ball drops into
  // the notch and rests on both slopes, which lie in different triangles.
  GameObject& cup = engine.scene().CreateObject("cup");
  cup.AddComponent<engine::PolygonCollider2D>().points = {
      {-1, 0}, {1, 0}, {1, 0.5f}, {0, 0.1f}, {-1, 0.5f}};
  cup.AddComponent<ContactLog>();
  GameObject& ball = Ball("ball", {0, 1.5f}, {0, 0}, 0.5f);
  Body(ball).gravityScale = 1;
  ball.GetComponent<engine::CircleCollider2D>()->bounciness = 0;
  Run(1.5);
  EXPECT_EQ(Log(ball).events, std::vector<std::string>{"hit cup"});
  EXPECT_EQ(Log(cup).events, std::vector<std::string>{"hit ball"});
  EXPECT_NEAR(ball.position().x, 0, 0.01f);  // resting in the notch
  EXPECT_LT(ball.position().y, 0.75f);
}

TEST_F(ContactDeliveryTest, HandlersMayDestroyAndCreateObjects) {
  GameObject& ball = Ball("ball", {0, 0}, {10, 0});
  GameObject& brick = Box("brick", {2, 0}, {0.25f, 0.25f});
  engine::Ref<GameObject> brickRef = brick.ref();
  int made = 0;
  Log(ball).onCollision = [&](GameObject& other) {
    engine.scene().Destroy(other);
    GameObject& spare = engine.scene().CreateObject("spare");
    spare.SetPosition({float(made++), 5, 1});
    spare.AddComponent<engine::BoxCollider2D>();
    Body(ball).SetVelocity({10, 0});  // carry on through where the brick was
  };
  Run(1);

  EXPECT_EQ(made, 1);
  EXPECT_EQ(Log(ball).events, std::vector<std::string>{"hit brick"});
  EXPECT_FALSE(brickRef);
  EXPECT_GT(ball.position().x, 5);
  EXPECT_EQ(physics.bodyCount(), 2u);  // the ball and the spare; the brick's body went
}

TEST_F(ContactDeliveryTest, ObjectDestroyedDuringDeliveryHearsNothingMore) {
  // The ball overlaps two trigger areas at once: whichever is told first destroys it, and the
  // other contact of the same step is then dropped.
  Ball("ball", {0, 0}, {0, 0}, 0.5f);
  GameObject& left = Box("left", {-0.3f, 0}, {0.5f, 0.5f}, true);
  GameObject& right = Box("right", {0.3f, 0}, {0.5f, 0.5f}, true);
  auto destroyBall = [&](GameObject& other) { engine.scene().Destroy(other); };
  Log(left).onEntered = destroyBall;
  Log(right).onEntered = destroyBall;
  Run(0.1);

  EXPECT_EQ(Log(left).events.size() + Log(right).events.size(), 1u);
}

TEST_F(ContactDeliveryTest, ContactsOfAStepAreToldBeforeTheNextStepInTheSameFrame) {
  GameObject& ball = Ball("ball", {1.7f, 0}, {10, 0});
  Box("brick", {2, 0}, {0.25f, 0.25f});
  Vec2 hitAt;
  Log(ball).onCollision = [&](GameObject&) { hitAt = ball.position().xy(); };
  engine.Frame(0.1);  // five steps in one frame
  ASSERT_EQ(Log(ball).Count("hit brick"), 1);
  EXPECT_LT(hitAt.x, 1.9f);
  EXPECT_LT(ball.position().x, hitAt.x);  // the later steps ran after the hook, moving away
}

TEST_F(ContactDeliveryTest, SceneChangeReplacesTheBodies) {
  engine.resources().RegisterScene("Field", [](engine::Scene& scene) {
    GameObject& brick = scene.CreateObject("brick");
    brick.SetPosition({2, 0, 1});
    brick.AddComponent<engine::BoxCollider2D>();
  });
  Ball("ball", {0, 0}, {0, 0}, 0.5f);
  GameObject& area = Box("area", {0, 0}, {2, 2}, true);
  Run(0.1);
  ASSERT_EQ(Log(area).events, std::vector<std::string>{"enter ball"});

  engine.LoadScene("Field");
  Run(0.1);  // the old objects and their overlap are gone with the old scene
  EXPECT_EQ(engine.scene().name(), "Field");
  EXPECT_EQ(physics.bodyCount(), 1u);
}

}  // namespace
}  // namespace physics_test
