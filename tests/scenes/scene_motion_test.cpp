#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/engine.hpp"
#include "playfield/motion_family.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

/// Both scenes carry the motion behaviours that bring them to life.
class SceneMotionTest : public testing_support::PlayFieldFixture {
 protected:
  engine::GameObject& Named(const std::string& name) {
    engine::GameObject* object = engine_->scene().Find(name);
    if (!object) throw std::runtime_error("no object " + name);
    return *object;
  }
  /// Whether `read` of the object changes within `seconds`.
  template <class Read>
  bool Moves(engine::GameObject& object, Read read, double seconds) {
    float first = read(object);
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
      Frames(1);
      if (std::fabs(read(object) - first) > 1e-3f) return true;
    }
    return false;
  }
};

TEST_F(SceneMotionTest, TheTitleBricksSwell) {
  engine_->LoadSceneNow("MainMenu");
  Frames(1);
  for (const char* brick : {"title-brick-0", "title-brick-5", "title-brick-10"}) {
    engine::GameObject& object = Named(brick);
    EXPECT_NE(object.GetComponent<Scale>(), nullptr) << brick;
    EXPECT_TRUE(Moves(
        object, [](engine::GameObject& o) { return o.localScale().x; }, 3))
        << brick;
  }
}

TEST_F(SceneMotionTest, TheHeartBeatsAndTheBarStarsTurn) {
  OpenLevel({BrickAt(2.2f, 3.45f)});
  engine::GameObject& heart = Named("hearts-icon");
  EXPECT_NE(heart.GetComponent<Scale>(), nullptr);
  EXPECT_TRUE(Moves(
      heart, [](engine::GameObject& o) { return o.localScale().x; }, 2));
  engine::GameObject& star = Named("bar-star-0");
  EXPECT_NE(star.GetComponent<Rotation>(), nullptr);
  EXPECT_TRUE(Moves(
      star, [](engine::GameObject& o) { return o.rotation(); }, 1));
}

}  // namespace
}  // namespace brickfall
