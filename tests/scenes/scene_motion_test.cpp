/*
 * Checks that decoration in the menu and the play scene moves by default and holds still when the
 * calm motion setting is on, while the ball keeps moving. Moves samples one number of an object
 * frame by frame and reports whether it ever leaves its first value. The calm tests inherit these
 * helpers and save the setting before a scene is opened. Particles have no object to sample, so
 * their positions are compared before and after a run of frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "flow/spent_heart.hpp"
#include "playfield/ball.hpp"
#include "playfield/motion_family.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

/// Both scenes carry the motion behaviours that bring them to life.
class SceneMotionTest : public testing_support::PlayFieldFixture {
 protected:
  // Throws when the object is missing, so a renamed object fails the test with its name instead of
  // being used through a null pointer.
  engine::GameObject& Named(const std::string& name) {
    engine::GameObject* object = engine_->scene().Find(name);
    if (!object) throw std::runtime_error("no object " + name);
    return *object;
  }
  /// Whether `read` of the object changes within `seconds`.
  template <class Read>
  bool Moves(engine::GameObject& object, Read read, double seconds) {
    float first = read(object);
    // Each frame is compared with the first value, not the previous one, so slow drift adds up and
    // a swing that returns to its start is still noticed. At 60 frames a second, 3 s means up to
    // 180 samples. A moving object ends the loop early, while a still one is watched for the whole
    // time.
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

/// With calm motion on, the decoration holds still and play moves as always.
class CalmMotionTest : public SceneMotionTest {
 protected:
  // The saved record is loaded first so that only this one setting changes. It has to be stored
  // before the test opens a scene, so that it is already in force when the scene's objects start.
  void SetUp() override {
    GameData record = GameDataManager::LoadData(*engine_);
    record.settings.calmMotion = true;
    GameDataManager::SaveData(*engine_, record);
  }
  /// The position of the first particle of `name`'s particle system.
  engine::Vec2 FirstParticle(const std::string& name) {
    // The position is returned by value, so a result kept from earlier does not change with the
    // particle. Comparing two calls assumes the first particle in the list is still the same one.
    auto* particles = Named(name).GetComponent<engine::ParticleSystem>();
    if (!particles || particles->particles().empty()) throw std::runtime_error("no particles");
    return particles->particles().front().position;
  }
};

TEST_F(CalmMotionTest, TheMenuHoldsItsTitleFiguresAndMessagesStill) {
  engine_->LoadSceneNow("MainMenu");
  Frames(1);
  engine::GameObject& brick = Named("title-brick-5");
  EXPECT_FALSE(Moves(
      brick, [](engine::GameObject& o) { return o.localScale().x; }, 3));
  engine::Vec2 figure = FirstParticle("bg-figures");
  Frames(120);
  EXPECT_EQ(FirstParticle("bg-figures").y, figure.y);
  EXPECT_FALSE(Moves(
      Named("title-wall"), [](engine::GameObject& o) { return o.localPosition().y; }, 3));

  // The panel is looked up a frame later, and then watched for half a second, the time in which it
  // would otherwise slide.
  Utilities::CreateMessageTop(*engine_, "Saved", Utilities::MessageTopTypes::Success);
  Frames(1);
  engine::GameObject& panel = Named("message-panel");
  EXPECT_FALSE(Moves(
      panel,
      [](engine::GameObject& o) {
        return o.GetComponent<engine::RectTransform>()->anchoredPosition.y;
      },
      0.5));
}

TEST_F(CalmMotionTest, PlayStillMovesWhileTheBackgroundRests) {
  OpenLevel({BrickAt(2.2f, 3.45f)});
  EXPECT_FALSE(Moves(
      Named("hearts-icon"), [](engine::GameObject& o) { return o.localScale().x; }, 2));
  engine::Vec2 speck = FirstParticle("bg-particles");
  Frames(60);
  EXPECT_EQ(FirstParticle("bg-particles").y, speck.y);
  // The counterpart to the checks above: the setting must not reach the ball, so it is thrown and
  // has to change height.
  Throw(FirstBall(), {0, -2}, 80);
  EXPECT_TRUE(Moves(
      FirstBall().gameObject(), [](engine::GameObject& o) { return o.position().y; }, 0.5));

  // A spent heart fades on the counter instead of flying to the ball.
  SceneValues::hearts = 2;
  Frames(2);
  SceneValues::hearts = 1;
  Frames(1);
  engine::GameObject* heart = Named("hearts-icon").GetComponent<SpentHeart>()->flying();
  ASSERT_NE(heart, nullptr);
  // Position and width are added up because Moves follows a single number. The watch stops at nine
  // tenths of the flight time, as the heart has to exist for as long as it is read.
  EXPECT_FALSE(Moves(
      *heart,
      [](engine::GameObject& o) {
        auto* rect = o.GetComponent<engine::RectTransform>();
        return rect->anchoredPosition.x + rect->anchoredPosition.y + rect->sizeDelta.x;
      },
      SpentHeart::kFlightSeconds * 0.9));
}

}  // namespace
}  // namespace brickfall
