/*
 * Loads a level of 40 bricks from bytes written by the game's own level writer, then breaks bricks
 * directly and checks the count, the look of a broken brick and the release of its drop. The
 * constructor does the setup in a fixed order: content, level bytes, selected level, scene, and
 * last the list of bricks the tests index into. No ball takes part, so breaks happen at exactly
 * chosen moments.
 */
#include "playfield/brick.hpp"

#include <gtest/gtest.h>

#include "engine/ui/text_label.hpp"
#include "level/level_file.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

class BrickTest : public testing_support::GameFixture {
 protected:
  BrickTest() {
    AddSystems();
    RegisterContent();
    std::vector<LevelObjectData> records;
    for (int i = 0; i < 40; ++i) {
      LevelObjectData record;
      record.objType = "NormalBrick";
      // Sixteen bricks fill a row, 0.25 apart from x = -2 to 1.75. Record 17, for example, is the
      // second in the second row, at (-1.75, 2.75); the third row holds the last 8.
      record.objPosX = -2 + 0.25f * float(i % 16);
      record.objPosY = 3 - 0.25f * float(i / 16);
      record.objScaleX = record.objScaleY = 0.24f;
      record.objScaleZ = 1;
      record.brickColor = i == 0 ? "" : "brickDarkGreen";
      records.push_back(record);
    }
    // The bytes must be registered and the level selected before the scene loads, because loading
    // reads both.
    engine_->resources().AddBytes("levels/a002", WriteLevelFile(records));
    SceneValues::selectedLevelID = "a002";
    engine_->LoadSceneNow("LevelRoom");
    Seconds(2);
    bricks_ = engine_->scene().FindAllWithTag("NormalBrick");
  }

  // The index follows the order in which the scene returned the bricks, which need not be the
  // order of the records. The colour test therefore searches for its brick.
  Brick& BrickAt(std::size_t i) { return *bricks_.at(i)->GetComponent<Brick>(); }
  std::string CounterText() {
    return engine_->scene().Find("brick-counter-text")->GetComponent<engine::TextLabel>()->text;
  }

  std::vector<engine::GameObject*> bricks_;
};

TEST_F(BrickTest, BreaksAndCountsOnce) {
  ASSERT_EQ(bricks_.size(), 40u);
  BrickAt(3).BreakBrick();
  BrickAt(3).BreakBrick();  // a second hit in the same step
  EXPECT_EQ(SceneValues::brokenBricks, 1);
  EXPECT_EQ(CounterText(), "1/40");
  EXPECT_FALSE(BrickAt(3).collider->enabled());
  auto renderers = bricks_[3]->GetComponentsInChildren<engine::SpriteRenderer>();
  ASSERT_GE(renderers.size(), 2u);
  // The first renderer stays visible as a faint ghost, while the second is switched off.
  EXPECT_FLOAT_EQ(renderers[0]->color.a, Brick::kGhostAlpha);
  EXPECT_FALSE(renderers[1]->enabled());
}

TEST_F(BrickTest, DropsLeaveOnAStaggerCycle) {
  // After a reset the successive breaks wait 0.032, 0.048 ... 0.160 s, then 0.016 ... 0.160 s.
  std::vector<float> expected;
  for (int step = 2; step <= 10; ++step) expected.push_back(0.016f * float(step));
  for (int step = 1; step <= 10; ++step) expected.push_back(0.016f * float(step));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    BrickAt(i).BreakBrick();
    // The queue value times 16 is the wait in seconds: 0.002 after the first break gives 0.032. No
    // frame runs between the breaks, so passing time does not affect the series.
    EXPECT_NEAR(double(SceneValues::brickDropQueue) * 16, expected[i], 1e-5) << "break " << i;
  }
  engine::GameObject* drop = BrickAt(0).drop.Get();
  ASSERT_NE(drop, nullptr);
  EXPECT_FALSE(drop->activeSelf());
  Frames(2);  // 0.033 s
  EXPECT_TRUE(drop->activeSelf());
  EXPECT_EQ(drop->parent(), nullptr) << "a released drop falls on its own";
}

TEST_F(BrickTest, EmptyColourTakesTheTemplatesSprite) {
  engine::GameObject* first = nullptr;
  for (engine::GameObject* brick : bricks_) {
    if (brick->GetComponent<Brick>()->brickColor != "brickDarkGreen") first = brick;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetComponent<Brick>()->brickColor, "brickBlue");
  auto* sprite = first->FindChild("brick-color")->GetComponent<engine::SpriteRenderer>();
  // The sprite in use is a named copy, so its name carries the suffix after the colour.
  EXPECT_EQ(sprite->sprite.name, "brickBlue(Clone)");
}

}  // namespace
}  // namespace brickfall
