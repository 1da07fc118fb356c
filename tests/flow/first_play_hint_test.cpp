/*
 * Checks when the first play hint appears, when it leaves and that it stays clear of the aim
 * arrow. Open stores a one-brick level under an id, selects it, loads the level scene and returns
 * the hint's panel. Whether the hint has been shown is kept in the saved game data, so it outlasts
 * a scene load and a test must clear it to see the hint again. The arrow test compares both
 * pictures as boxes in world units, on four screen sizes.
 */
#include "flow/first_play_hint.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"
#include "level/level_file.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

// ArrowBox is declared before this type is defined, and a declaration needs only the name of its
// return type.
struct Box;

class FirstPlayHintTest : public testing_support::PlayFieldFixture {
 protected:
  /// The box round the arrow's picture as it is drawn, world units.
  static Box ArrowBox(const engine::GameObject& arrow);
  /// Opens `id` (a small stand-in picture) and gives the hint's panel.
  engine::GameObject* Open(const std::string& id) {
    // The level's bytes and the selected id are set before the load, so the scene finds them from
    // the start.
    engine_->resources().AddBytes("levels/" + id, WriteLevelFile({BrickAt(2.2f, 3.45f)}));
    SceneValues::selectedLevelID = id;
    engine_->LoadSceneNow("LevelRoom");
    Frames(3);
    return engine_->scene().FindComponent<FirstPlayHint>()->panel.Get();
  }
};

TEST_F(FirstPlayHintTest, TheFirstPlayOfTheFirstLevelShowsItOnce) {
  engine::GameObject* panel = Open("a002");
  EXPECT_FALSE(panel->activeSelf()) << "only the first level";
  EXPECT_FALSE(GameDataManager::LoadData(*engine_).firstHintShown);

  panel = Open("a001");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(GameDataManager::LoadData(*engine_).firstHintShown) << "remembered at once";
  EXPECT_EQ(panel->FindChild("first-play-hint-text")->GetComponent<engine::TextLabel>()->text,
            "Drag from the ball to aim, release to launch. Catch the falling gems to earn stars.");

  panel = Open("a001");
  EXPECT_FALSE(panel->activeSelf()) << "never again";
}

TEST_F(FirstPlayHintTest, ItGoesWithTheLaunch) {
  engine::GameObject* panel = Open("a001");
  ASSERT_TRUE(panel->activeSelf());
  Seconds(2);
  ASSERT_TRUE(panel->activeSelf());
  Throw(FirstBall(), {0, -1}, 80);
  Frames(2);
  EXPECT_FALSE(panel->activeSelf());
}

/// An axis-aligned box, world units.
struct Box {
  engine::Vec2 min, max;
  // The comparisons are strict, so boxes that only share an edge do not meet.
  bool Meets(const Box& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

// Scales the sprite, takes its four corners relative to the pivot, turns them by the arrow's
// rotation and spans a box round them. A 2 × 1 picture with pivot (0, 0.5) at 90 degrees reaches
// from (-0.5, 0) to (0.5, 2) round the arrow's position. At a slant the box is larger than the
// picture, so a clear box proves a clear picture.
Box FirstPlayHintTest::ArrowBox(const engine::GameObject& arrow) {
  const auto& sprite = *arrow.GetComponent<engine::SpriteRenderer>();
  engine::Vec2 size = sprite.sprite.size();
  engine::Vec3 scale = arrow.lossyScale();
  float w = size.x * scale.x, h = size.y * scale.y;
  engine::Vec2 pivot = sprite.sprite.pivot;
  float radians = arrow.rotation() / engine::kDegreesPerRadian;
  float c = std::cos(radians), s = std::sin(radians);
  Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (engine::Vec2 corner :
       {engine::Vec2{-pivot.x * w, -pivot.y * h}, engine::Vec2{(1 - pivot.x) * w, -pivot.y * h},
        engine::Vec2{(1 - pivot.x) * w, (1 - pivot.y) * h},
        engine::Vec2{-pivot.x * w, (1 - pivot.y) * h}}) {
    engine::Vec2 p = arrow.position().xy() +
                     engine::Vec2{corner.x * c - corner.y * s, corner.x * s + corner.y * c};
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

TEST_F(FirstPlayHintTest, TheHintNeverMeetsTheAimArrow) {
  // On a phone, a small phone, a tall phone and a wide window (the field keeps its shape).
  const std::pair<int, int> screens[] = {{540, 960}, {360, 640}, {360, 800}, {1920, 1080}};
  for (auto [width, height] : screens) {
    GameData data = GameDataManager::LoadData(*engine_);
    data.firstHintShown = false;  // a first play on each screen
    GameDataManager::SaveData(*engine_, data);
    engine_->screen().Fit(width, height);
    engine::GameObject* panel = Open("a001");
    ASSERT_TRUE(panel->activeSelf());
    const engine::Camera& camera = *engine::Camera::Main(engine_->scene());
    auto corners = panel->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are the bottom left and the top right, which are enough for an upright
    // rectangle.
    Box hint{camera.ScreenToWorldPoint({corners[0].x, corners[0].y, 0}).xy(),
             camera.ScreenToWorldPoint({corners[2].x, corners[2].y, 0}).xy()};

    // The player aims every way the arrow can point, and the arrow's picture stays clear.
    Ball& ball = FirstBall();
    // Waits for the ball's router object to become active, with a limit of 600 frames so that the
    // loop cannot hang.
    for (int frame = 0; frame < 600 && !ball.router->activeSelf(); ++frame) Frames(1);
    ASSERT_TRUE(panel->activeSelf());
    const engine::Vec2 at = ball.gameObject().position().xy();
    PointerDown(at);
    Frames(1);
    engine::GameObject& arrow = *ball.router->FindChild("arrow");
    ASSERT_TRUE(arrow.activeSelf());
    for (float degrees : {2.0f, 30.0f, 60.0f, 90.0f, 120.0f, 150.0f, 178.0f}) {
      float radians = degrees / engine::kDegreesPerRadian;
      // The pointer circles the ball at 2 world units, so 90 degrees puts it at (0, 2) from the
      // ball. The arrow must reach the same angle before its box counts.
      PointerMove(at + engine::Vec2{std::cos(radians), std::sin(radians)} * 2);
      Frames(1);
      ASSERT_NEAR(arrow.rotation(), degrees, 0.5f);
      EXPECT_FALSE(ArrowBox(arrow).Meets(hint)) << width << "x" << height << ", " << degrees;
    }
    // Letting go ends the drag, so the next screen starts without a pointer held down.
    PointerUp(at + engine::Vec2{0, 2});
    Frames(2);
  }
}

}  // namespace
}  // namespace brickfall
