/*
 * Checks that changes made to a collider while the game runs reach the physics shape and the
 * contacts it reports. Each test lets frames pass, changes a flag, a size, a scale or an active
 * state, lets frames pass again and compares the whole event log. Because the logs are compared in
 * full and in order, a repeated, missing or stray contact fails the test as well. Frames must run
 * between a change and its check, since contacts are reported from the physics steps.
 */
#include "physics_fixture.hpp"

namespace physics_test {
namespace {

class ColliderSwitchTest : public PhysicsTest {};

TEST_F(ColliderSwitchTest, TriggerFlagChangedAtRunTimeChangesTheKindOfContact) {
  // A brick that becomes a trigger lets the next ball through (a burning ball), and becomes
  // solid again afterwards.
  GameObject& brick = Box("brick", {2, 0}, {0.25f, 0.25f});
  auto& collider = *brick.GetComponent<engine::BoxCollider2D>();

  // The hit comes near x = 1.735, and the ball then flies off to the left, out of the way of the
  // balls that follow.
  GameObject& first = Ball("first", {0, 0}, {10, 0});
  Run(0.5);
  EXPECT_EQ(Log(first).events, std::vector<std::string>{"hit brick"});

  collider.isTrigger = true;
  // At 10 units/s across and 5 down, this ball reaches the brick's centre (2, 0) after 0.2 s. The
  // third mirrors it from below, so each ball comes along its own path.
  GameObject& second = Ball("second", {0, 1}, {10, -5});
  Run(0.5);
  std::vector<std::string> passed{"enter brick", "leave brick"};
  EXPECT_EQ(Log(second).events, passed);
  // Unchanged speed shows that the trigger gave no push, which the events alone would not prove.
  EXPECT_NEAR(Body(second).velocity().x, 10, 1e-4f);

  collider.isTrigger = false;
  GameObject& third = Ball("third", {0, -1}, {10, 5});
  Run(0.5);
  EXPECT_EQ(Log(third).events, std::vector<std::string>{"hit brick"});
}

TEST_F(ColliderSwitchTest, SwitchedOffColliderGetsNoContacts) {
  GameObject& brick = Box("brick", {2, 0}, {0.25f, 0.25f});
  brick.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  GameObject& ball = Ball("ball", {0, 0}, {10, 0});
  Run(1);
  EXPECT_TRUE(Log(ball).events.empty());
  EXPECT_TRUE(Log(brick).events.empty());
  // The brick would have stopped the ball before x = 2, so getting past 5 shows that the shape is
  // really out of the way.
  EXPECT_GT(ball.position().x, 5);
}

enum class SwitchOff { Collider, Object };

class OverlapEndTest : public ColliderSwitchTest,
                       public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(OverlapEndTest, SwitchingOffEndsTheOverlapForBothAndSwitchingOnRestoresIt) {
  // A drop lying on the paddle; the paddle is switched off and on again.
  GameObject& drop = Ball("drop", {0, 0}, {0, 0});
  drop.GetComponent<engine::CircleCollider2D>()->isTrigger = true;
  GameObject& paddle = Box("paddle", {0, 0}, {1.2f, 0.1f});
  auto& collider = *paddle.GetComponent<engine::BoxCollider2D>();
  auto turn = [&](bool on) {
    if (GetParam() == SwitchOff::Collider) {
      collider.SetEnabled(on);
    } else {
      paddle.SetActive(on);
    }
  };
  Run(0.1);
  // The overlap must have begun before the switch, otherwise there would be nothing to end.
  ASSERT_EQ(Log(drop).events, std::vector<std::string>{"enter paddle"});

  turn(false);
  Run(0.1);
  std::vector<std::string> dropSaw{"enter paddle", "leave paddle"};
  std::vector<std::string> paddleSaw{"enter drop", "leave drop"};
  EXPECT_EQ(Log(drop).events, dropSaw);
  // The paddle hears its overlap end even when its whole object went inactive.
  EXPECT_EQ(Log(paddle).events, paddleSaw);

  turn(true);
  Run(0.1);
  // Switching on counts as a new overlap, so both sides get a second enter although neither object
  // moved.
  dropSaw.push_back("enter paddle");
  paddleSaw.push_back("enter drop");
  EXPECT_EQ(Log(drop).events, dropSaw);
  EXPECT_EQ(Log(paddle).events, paddleSaw);
}

INSTANTIATE_TEST_SUITE_P(Ways, OverlapEndTest,
                         ::testing::Values(SwitchOff::Collider, SwitchOff::Object),
                         [](const auto& info) {
                           return info.param == SwitchOff::Collider ? "collider" : "object";
                         });

TEST_F(ColliderSwitchTest, KinematicTriggerMeetsStaticTrigger) {
  // A level item scrolled by code through the visible area of its list, then the list hidden.
  GameObject& visibleArea = Box("visible-area", {0, 0}, {2, 2}, true);
  GameObject& list = engine.scene().CreateObject("list");
  GameObject& item = engine.scene().CreateObject("item", &list);
  item.SetPosition({-3, 0, 1});
  // Neither side is dynamic here, and Box2D makes no solid contact for such a pair. The overlap
  // has to be reported all the same.
  item.AddComponent<engine::Rigidbody2D>().bodyType = engine::BodyType::Kinematic;
  auto& itemCollider = item.AddComponent<engine::BoxCollider2D>();
  itemCollider.size = {0.5f, 0.5f};
  itemCollider.isTrigger = true;
  item.AddComponent<ContactLog>();
  Run(0.1);
  EXPECT_TRUE(Log(item).events.empty());

  item.SetPosition({0, 0, 1});
  Run(0.1);
  EXPECT_EQ(Log(item).events, std::vector<std::string>{"enter visible-area"});
  EXPECT_EQ(Log(visibleArea).events, std::vector<std::string>{"enter item"});

  // Only the parent is switched off. The item becomes inactive through it and must still hear the
  // overlap end.
  list.SetActive(false);
  Run(0.1);
  std::vector<std::string> itemSaw{"enter visible-area", "leave visible-area"};
  EXPECT_EQ(Log(item).events, itemSaw);

  list.SetActive(true);
  Run(0.1);
  // The enter is expected from the run just before, while the item still lay at the origin. It is
  // checked together with the leave below.
  itemSaw.push_back("enter visible-area");
  item.SetPosition({5, 0, 1});
  Run(0.1);
  itemSaw.push_back("leave visible-area");
  EXPECT_EQ(Log(item).events, itemSaw);
}

TEST_F(ColliderSwitchTest, ScaleChangeRebuildsTheShape) {
  // The area spans x from 0.9 to 1.1 and the drop reaches only to 0.1, so they start apart. At
  // scale 10 the area spans 0 to 2 and covers the drop's right half.
  GameObject& area = Box("area", {1, 0}, {0.2f, 0.2f}, true);
  GameObject& drop = Ball("drop", {0, 0}, {0, 0}, 0.1f);
  Run(0.1);
  EXPECT_TRUE(Log(drop).events.empty());

  area.SetLocalScale({10, 1, 1});  // now two units wide, reaching the drop
  Run(0.1);
  EXPECT_EQ(Log(drop).events, std::vector<std::string>{"enter area"});

  // This is the size the area already had, so the scale alone brings the shape back to 0.9 to 1.1
  // and ends the overlap.
  area.GetComponent<engine::BoxCollider2D>()->size = {0.2f, 0.2f};
  area.SetLocalScale({1, 1, 1});
  Run(0.1);
  std::vector<std::string> saw{"enter area", "leave area"};
  EXPECT_EQ(Log(drop).events, saw);
}

}  // namespace
}  // namespace physics_test
