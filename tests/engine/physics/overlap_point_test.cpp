/*
 * Checks which colliders a point query finds, using rotated, scaled, concave, trigger and
 * switched-off shapes. NamesAt turns the result into names and keeps its order, so the comparisons
 * also fix the order of the hits. No frame runs in these tests, so a query must see each change at
 * once.
 */
#include "physics_fixture.hpp"

namespace physics_test {
namespace {

class OverlapPointTest : public PhysicsTest {
 protected:
  std::vector<std::string> NamesAt(Vec2 point) {
    std::vector<std::string> names;
    for (engine::Collider2D* collider : physics.OverlapPoint(point)) {
      names.push_back(collider->gameObject().name());
    }
    return names;
  }
};

TEST_F(OverlapPointTest, FindsCollidersUnderThePointAsTheyAreNow) {
  GameObject& turned = Box("turned", {0, 0}, {2, 0.2f});
  // The bar now spans ±0.1 in x and ±1 in y. That puts (0, 0.8) inside it and (0.6, 0) outside,
  // the reverse of how it lay before.
  turned.SetRotation(90);  // now standing upright
  GameObject& parent = engine.scene().CreateObject("parent");
  parent.SetLocalScale({2, 2, 1});
  GameObject& round = engine.scene().CreateObject("round", &parent);
  round.SetLocalPosition({2, 0, 0});                             // world (4, 0)
  round.AddComponent<engine::CircleCollider2D>().radius = 0.5f;  // world radius 1
  GameObject& notch = engine.scene().CreateObject("notch");
  notch.AddComponent<engine::PolygonCollider2D>().points = {
      {-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0, -0.5f}, {-0.5f, 1}, {-1, 1}};
  notch.SetPosition({0, -4, 1});
  Box("trigger", {0, 0.8f}, {0.5f, 0.5f}, true);
  // No step has run: the query reads the objects themselves.

  EXPECT_EQ(NamesAt({0, 0.8f}), (std::vector<std::string>{"turned", "trigger"}));
  EXPECT_TRUE(NamesAt({0.6f, 0}).empty());
  // The point is 0.9 from the centre, inside only if the parent's scale also doubles the radius.
  EXPECT_EQ(NamesAt({4.9f, 0}), std::vector<std::string>{"round"});
  // Relative to the object this is (0.8, 0.8), in the solid part right of the notch.
  EXPECT_EQ(NamesAt({0.8f, -3.2f}), std::vector<std::string>{"notch"});
  EXPECT_TRUE(NamesAt({0, -3.2f}).empty());  // inside the notch
}

TEST_F(OverlapPointTest, SkipsCollidersSwitchedOffOrOnInactiveObjects) {
  GameObject& off = Box("off", {0, 0}, {1, 1});
  off.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  GameObject& hidden = Box("hidden", {0, 0}, {1, 1});
  hidden.SetActive(false);
  GameObject& gone = Box("gone", {0, 0}, {1, 1});
  // The destroyed box must vanish from queries at once, without waiting for a frame.
  engine.scene().Destroy(gone);
  Box("shown", {0, 0}, {1, 1});
  EXPECT_EQ(NamesAt({0, 0}), std::vector<std::string>{"shown"});
}

}  // namespace
}  // namespace physics_test
