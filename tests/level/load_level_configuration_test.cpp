/*
 * Runs the level builder inside the LevelRoom scene. A test puts level bytes into the engine's
 * resources, sets the selected id and loads the scene, then advances frames and looks at the brick
 * total, the counter text, the aiming router and the log. SceneValues is shared static state, so
 * the id has to be set before the load, and loops reset the total before each case.
 */
#include "level/load_level_configuration.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/text_label.hpp"
#include "level/level_file.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"
#include "support/game_fixture.hpp"

namespace brickfall {
namespace {

// Only a NormalBrick gets a colour. Capsule and loop stay unset, so tests add just the part they
// are about.
LevelObjectData Record(const char* type, float x = 0, float y = 0) {
  LevelObjectData record;
  record.objType = type;
  record.objPosX = x;
  record.objPosY = y;
  record.objScaleX = record.objScaleY = 0.24f;
  record.objScaleZ = 1;
  if (std::string(type) == "NormalBrick") record.brickColor = "brickRed";
  return record;
}

// Lays out rows of 17, a quarter unit apart: brick 0 is at x -2, y 3, brick 16 at x 2, and brick
// 17 starts the next row at y 2.75.
std::vector<LevelObjectData> Bricks(int count) {
  std::vector<LevelObjectData> records;
  for (int i = 0; i < count; ++i) {
    records.push_back(Record("NormalBrick", -2 + 0.25f * float(i % 17), 3 - 0.25f * float(i / 17)));
  }
  return records;
}

class LevelBuilderTest : public testing_support::GameFixture {
 protected:
  LevelBuilderTest() {
    AddSystems();
    RegisterContent();
    // Only the level files a test adds exist: the game's own resources are out of reach.
    engine_->resources().SetRoot(dataDir_.File("no-resources"));
  }

  void Play(const std::string& id, const std::vector<LevelObjectData>& records) {
    // The bytes must be in place before Open, since loading the scene is what starts the build.
    engine_->resources().AddBytes("levels/" + id, WriteLevelFile(records));
    Open(id);
  }
  void Open(const std::string& id) {
    SceneValues::selectedLevelID = id;
    engine_->LoadSceneNow("LevelRoom");
  }
  std::string CounterText() {
    engine::GameObject* counter = engine_->scene().Find("brick-counter-text");
    return counter->GetComponent<engine::TextLabel>()->text;
  }
  bool AimingOn() {
    // The router is a child of the ball, and its active flag stands for whether the player can
    // aim.
    engine::GameObject* router = engine_->scene().FindWithTag("Ball")->FindChild("router");
    return router->activeSelf();
  }
  /// Frames from the end of the start delay until every brick is made.
  int FramesToBuild(int bricks) {
    Seconds(0.5);
    int frames = 0;
    // The limit of 1000 frames ends the loop when a build stops early. The returned count is then
    // far above any maxFrames and fails the test.
    while (SceneValues::totalBricks < bricks && frames < 1000) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(LevelBuilderTest, WaitEveryRoundsHalfToEven) {
  // The results follow records / 60 rounded to the nearest whole, with halves going to the even
  // neighbour: 30 gives 0.5 and becomes 0, 90 gives 1.5 and becomes 2, 150 gives 2.5 and becomes
  // 2, 210 gives 3.5 and becomes 4. Plain rounding up of halves would differ at 30 and 150.
  const std::pair<std::size_t, int> cases[] = {{0, 0},  {29, 0},  {30, 0},  {31, 1}, {89, 1},
                                               {90, 2}, {150, 2}, {151, 3}, {210, 4}};
  for (auto [records, expected] : cases) {
    EXPECT_EQ(LoadLevelConfiguration::WaitEvery(records), expected) << records;
  }
}

TEST_F(LevelBuilderTest, BuildsInBatchesOverSuccessiveFrames) {
  struct Case {
    int bricks;
    int minFrames;
    int maxFrames;
  };
  // Fewer than 31 records: a wait before every record; 150: batches of two.
  for (Case c : {Case{20, 19, 22}, Case{150, 74, 77}}) {
    // FramesToBuild stops on this total, so bricks counted in the first case must not carry over
    // into the second.
    SceneValues::totalBricks = 0;
    Play("a002", Bricks(c.bricks));
    int frames = FramesToBuild(c.bricks);
    // 150 bricks in batches of two need about 75 frames, and 20 single bricks about 20. The bounds
    // leave a little room for the frame in which the delay ends.
    EXPECT_GE(frames, c.minFrames) << c.bricks;
    EXPECT_LE(frames, c.maxFrames) << c.bricks;
    Frames(3);
    EXPECT_EQ(CounterText(), "0/" + std::to_string(c.bricks));
    EXPECT_TRUE(AimingOn());
  }
}

TEST_F(LevelBuilderTest, CornerBricksOnOddLevelsOnly) {
  std::vector<LevelObjectData> records = {Record("CornerBrick"), Record("CornerBrick"),
                                          Record("NormalBrick", 0, 2)};
  Play("a001", records);
  Seconds(2);
  EXPECT_EQ(engine_->scene().FindAllWithTag("CornerBrick").size(), 2u);
  // Corner bricks do not add to the total, which counts only the one normal brick.
  EXPECT_EQ(SceneValues::totalBricks, 1);

  // Plays the same records under an even number, so the id alone accounts for the missing corner
  // bricks.
  Play("a002", records);
  Seconds(2);
  EXPECT_TRUE(engine_->scene().FindAllWithTag("CornerBrick").empty());
}

TEST_F(LevelBuilderTest, AppliesTheLevelsLookBeforeTheFirstFrame) {
  SceneValues::levels = LevelData::CreateDefaultLevelsData();
  Play("c020", Bricks(3));
  ASSERT_TRUE(SceneValues::selectedLevel.has_value());
  EXPECT_EQ(SceneValues::selectedLevel->id, "c020");
  // No frame runs between the load and this check, so the light must already be set while the
  // scene is loading.
  EXPECT_FLOAT_EQ(SceneValues::sceneGlobalLight, 0.2f);
}

TEST_F(LevelBuilderTest, EmptySelectionBuildsTheDefaultLevel) {
  // Adds the bytes directly, because Play would also set the selected id.
  engine_->resources().AddBytes("levels/a001", WriteLevelFile(Bricks(2)));
  SceneValues::selectedLevelID = "";
  engine_->LoadSceneNow("LevelRoom");
  EXPECT_EQ(SceneValues::selectedLevelID, "a001");
  Seconds(2);
  EXPECT_EQ(SceneValues::totalBricks, 2);
}

TEST_F(LevelBuilderTest, BrokenInputEndsTheBuildWithALoggedError) {
  struct Case {
    const char* id;
    std::vector<std::uint8_t> bytes;
    const char* logged;
    int bricksMade;
  };
  LevelObjectData capsuleWithoutScale = Record("NormalBrick");
  // The flag is set but the scales are absent. The file still reads well, so the fault shows only
  // when the builder reaches this record.
  capsuleWithoutScale.hasPu = true;
  LevelObjectData slideWithoutSpeed = Record("UnbreakableBrick");
  slideWithoutSpeed.hasMovingLoop = true;
  LevelObjectData slideAtNoSpeed = slideWithoutSpeed;
  slideAtNoSpeed.movingRight = true;
  slideAtNoSpeed.movingSpeed = std::nanf("");
  LevelObjectData farAway = Record("NormalBrick");
  farAway.objPosX = HUGE_VALF;
  std::vector<std::uint8_t> good = WriteLevelFile(Bricks(3));
  // The last number tells where the build stops. Faults found while reading the file leave 0
  // bricks, even when a good record comes first, as in a008. Faults found while building keep what
  // came before: a005 makes its first brick, fails at the second and never gets to the third.
  const Case cases[] = {
      {"a003", {}, "cannot be read", 0},
      {"a004", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), "cannot be read", 0},
      {"a005", WriteLevelFile({Record("NormalBrick"), capsuleWithoutScale, Record("NormalBrick")}),
       "no capsule scale", 1},
      {"a006", WriteLevelFile({Record("NormalBrick"), slideWithoutSpeed}), "no direction or speed",
       1},
      {"a008", WriteLevelFile({Record("NormalBrick"), slideAtNoSpeed}),
       "movingSpeed that is not a number", 0},
      {"a009", WriteLevelFile({farAway}), "objPosX that is not a number", 0},
      {"a007", {}, "not found", 0},
      {"../x1", {}, "is not a level id", 0},
  };
  for (const Case& c : cases) {
    SceneValues::totalBricks = 0;
    // a003 is added although it has no bytes, which makes it an empty file. a007 is not added at
    // all, so its error is not found.
    if (!c.bytes.empty() || std::string(c.id) == "a003") {
      engine_->resources().AddBytes(std::string("levels/") + c.id, c.bytes);
    }
    // The log keeps growing over the cases, so only lines written after this point may count for
    // the current one.
    const std::size_t linesBefore = engine_->log().lines().size();
    Open(c.id);
    Seconds(2);
    const auto& lines = engine_->log().lines();
    bool logged = false;
    for (std::size_t i = linesBefore; i < lines.size(); ++i) {
      logged = logged || lines[i].text.find(c.logged) != std::string::npos;
    }
    EXPECT_TRUE(logged) << c.id << " should log \"" << c.logged << "\"";
    EXPECT_EQ(SceneValues::totalBricks, c.bricksMade) << c.id;
    EXPECT_FALSE(AimingOn()) << c.id << ": the player cannot aim at a level that failed";
  }
}

}  // namespace
}  // namespace brickfall
