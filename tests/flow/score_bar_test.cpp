#include "flow/score_bar.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "flow/play_hud.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

bool Same(engine::Color a, engine::Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// The play scene's bar on its own: a head-up canvas "ui" with a header, and the bar in it.
class ScoreBarTest : public testing_support::GameFixture {
 protected:
  ScoreBarTest() {
    RegisterContent();
    engine::Scene& scene = engine_->scene();
    engine::GameObject& hud = scene.CreateObject("ui");
    hud.AddComponent<engine::Canvas>();
    hud.AddComponent<engine::RectTransform>();
    scene.CreateObject("header", &hud).AddComponent<engine::RectTransform>().Stretch();
    BuildScoreBar(scene, hud);
    Frames(1);
    bar_ = dynamic_cast<ScoreBar*>(SceneValues::scoreBar.Get());
  }

  /// The paddle catches one more drop of a level with `bricks` bricks.
  void Catch(int bricks) {
    SceneValues::totalBricks = bricks;
    SceneValues::dropsPickedUp += 1;
    bar_->UpdateBar();
  }
  float Width() const { return bar_->progressBar->CanvasRect().size.x; }
  engine::Color StarColor(int index) const { return bar_->stars[std::size_t(index)]->color; }
  bool Flashing() const { return Same(bar_->barBG->color, bar_->yellow); }

  ScoreBar* bar_ = nullptr;
};

TEST_F(ScoreBarTest, StartsEmptyAndRegistersItself) {
  ASSERT_NE(bar_, nullptr);
  EXPECT_FLOAT_EQ(Width(), 0);
  EXPECT_GT(bar_->progressBar->CanvasRect().size.y, 0) << "the height stays as laid out";
  ASSERT_EQ(bar_->stars.size(), 5u);
  EXPECT_TRUE(bar_->alreadyLightend.empty());
}

TEST_F(ScoreBarTest, ThreeBricksLightStarsZeroTwoAndFour) {
  struct Step {
    float percentage;
    std::vector<int> lit;
    float width;
  };
  const Step steps[] = {{33, {0}, 33.0f / 90 * 275},
                        {66, {0, 2}, 66.0f / 90 * 275},
                        {100, {0, 2, 4}, 66.0f / 90 * 275}};
  for (const Step& step : steps) {
    Catch(3);
    EXPECT_EQ(SceneValues::dropsPercentage, step.percentage);
    EXPECT_EQ(bar_->alreadyLightend, step.lit) << step.percentage;
    EXPECT_NEAR(Width(), step.width, 1e-3) << step.percentage;
    Seconds(0.3);
  }
  for (int star : {0, 2, 4}) EXPECT_TRUE(Same(StarColor(star), bar_->yellow)) << star;
  for (int star : {1, 3}) EXPECT_TRUE(Same(StarColor(star), bar_->disabledColor)) << star;
}

TEST_F(ScoreBarTest, APercentageAtAThresholdDoesNotLightItsStar) {
  // A hundred bricks: the percentage is the number of drops caught.
  struct Step {
    int drops;
    int lights;  // star lit by this drop, -1 for none
  };
  const Step steps[] = {{17, -1}, {18, 0},  {35, -1}, {36, 1},  {53, -1},
                        {54, 2},  {71, -1}, {72, 3},  {89, -1}, {90, 4}};
  for (const Step& step : steps) {
    std::size_t before = bar_->alreadyLightend.size();
    SceneValues::dropsPickedUp = step.drops - 1;
    Catch(100);
    if (step.lights < 0) {
      EXPECT_EQ(bar_->alreadyLightend.size(), before) << step.drops;
    } else {
      ASSERT_EQ(bar_->alreadyLightend.size(), before + 1) << step.drops;
      EXPECT_EQ(bar_->alreadyLightend.back(), step.lights) << step.drops;
    }
  }
}

TEST_F(ScoreBarTest, TheFillGrowsWithThePercentageAndNeverPassesFullWidth) {
  struct Case {
    int bricks;
    std::vector<float> widths;  // after each drop
  };
  const Case cases[] = {
      // The first of ten drops is 10 %: 30.56 units.
      {10,
       {30.5556f, 61.1111f, 91.6667f, 122.222f, 152.778f, 183.333f, 213.889f, 244.444f, 275, 275}},
      // Seven drops skip 90 %: the fill stays where 85 % left it.
      {7, {42.7778f, 85.5556f, 128.333f, 174.167f, 216.944f, 259.722f, 259.722f}},
  };
  for (const Case& c : cases) {
    SceneValues::dropsPickedUp = 0;
    for (std::size_t drop = 0; drop < c.widths.size(); ++drop) {
      Catch(c.bricks);
      EXPECT_NEAR(Width(), c.widths[drop], 1e-3) << c.bricks << " bricks, drop " << drop + 1;
      EXPECT_LE(Width(), ScoreBar::kFullWidth);
      EXPECT_EQ(SceneValues::dropsPercentage, float(int(SceneValues::dropsPercentage)));
    }
  }
}

TEST_F(ScoreBarTest, TwoDropsWithinAFlashMakeOneFlashAndTheNewStarStaysYellow) {
  Catch(3);  // 33 %: star 0
  EXPECT_TRUE(Flashing());
  EXPECT_TRUE(Same(StarColor(1), bar_->cyan));
  Seconds(0.05);
  Catch(3);  // 66 %: star 2, while the first flash waits
  EXPECT_TRUE(Same(StarColor(2), bar_->yellow));
  Seconds(0.12);  // 170 ms after the first drop, 120 ms after the second
  EXPECT_FALSE(Flashing()) << "the second drop neither restarted nor extended the flash";
  EXPECT_FALSE(bar_->lighteningBar);
  EXPECT_TRUE(Same(bar_->barBG->color, bar_->disabledColor));
  for (int star : {0, 2}) EXPECT_TRUE(Same(StarColor(star), bar_->yellow)) << star;
  for (int star : {1, 3, 4}) EXPECT_TRUE(Same(StarColor(star), bar_->disabledColor)) << star;

  Catch(3);  // a later drop flashes again
  EXPECT_TRUE(Flashing());
}

TEST_F(ScoreBarTest, AStarThatLightsGetsAWaveOnItThatRemovesItself) {
  Catch(3);
  engine::GameObject* wave = engine_->scene().Find("ui/circle-wave");
  ASSERT_NE(wave, nullptr);
  ASSERT_EQ(wave->parent(), nullptr);
  engine::Vec2 ring = wave->child(0)->GetComponent<engine::RectTransform>()->CanvasRect().center();
  engine::Vec2 star =
      bar_->stars[0]->gameObject().GetComponent<engine::RectTransform>()->CanvasRect().center();
  EXPECT_NEAR(ring.x, star.x, 1e-3);
  EXPECT_NEAR(ring.y, star.y, 1e-3);
  Seconds(1);
  EXPECT_EQ(engine_->scene().Find("ui/circle-wave"), nullptr);
}

TEST_F(ScoreBarTest, ImagesGoneDuringAFlashAreLeftAlone) {
  Catch(3);
  ASSERT_TRUE(Flashing());
  // The bar's images go while the bar itself stays.
  engine_->scene().Destroy(*bar_->barBG.Get());
  for (const engine::Ref<engine::Image>& star : bar_->stars) engine_->scene().Destroy(*star.Get());
  Seconds(0.3);  // well past the flash's end, which must not reach the destroyed images
  EXPECT_FALSE(bar_->lighteningBar) << "the flash ended all the same";
  EXPECT_FALSE(bar_->barBG);
}

TEST_F(ScoreBarTest, LeavingDuringAFlashEndsNothingLater) {
  Catch(3);
  engine_->scene().Destroy(*engine_->scene().Find("ui"));
  Seconds(0.3);  // the flash's end belongs to the bar and goes with it
  EXPECT_FALSE(SceneValues::scoreBar);
}

}  // namespace
}  // namespace brickfall
