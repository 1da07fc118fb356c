#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/game_loop.hpp"
#include "app/state_dump.hpp"
#include "autoplay/autoplayer.hpp"
#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/renderer.hpp"
#include "level/level_file.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"
#include "support/temp_dir.hpp"

namespace brickfall {
namespace {

/// A small picture: two rows of bricks across the middle of the field.
std::vector<std::uint8_t> SmallLevel() {
  std::vector<LevelObjectData> records;
  for (int i = 0; i < 12; ++i) {
    LevelObjectData record;
    record.objType = "NormalBrick";
    record.objPosX = -0.75f + 0.25f * float(i % 6);
    record.objPosY = 1.5f + 0.25f * float(i / 6);
    record.objScaleX = record.objScaleY = 0.24f;
    record.objScaleZ = 1;
    record.brickColor = "brickRed";
    records.push_back(record);
  }
  return WriteLevelFile(records);
}

/// How one headless run with the built-in player ended.
struct PlayResult {
  bool completed = false;
  long frames = 0;
  std::string dump;
  std::string places;
};

/// Plays the small level headless, as `brickfall --headless --autoplay` does, for at most
/// `seconds` of simulated time, with or without stopping at the level-complete window; on a
/// touch device (a phone's browser) when `touch`.
PlayResult Play(std::uint32_t seed, double seconds, UntilEvent until, bool touch = false) {
  SceneValues::RestoreStartValues();
  Utilities::messageTopCreated.Reset();
  testing_support::TempDir data;
  PlayResult run;
  {
    engine::Engine engine(engine::Device(data.path()), seed);
    engine.log().SetEcho(false);
    engine.device().SetClock([] { return engine::LocalDateTime{2026, 3, 7, 12, 0, 0}; });
    engine.device().SetTouchPlatform(touch);
    engine.AddSystem(std::make_unique<Autoplayer>(seed));
    AddGameSystems(engine);
    engine.GetSystem<engine::Renderer>()->SetDrawing(false);
    RegisterGameContent(engine);
    engine.resources().AddBytes("levels/a001", SmallLevel());
    SceneValues::selectedLevelID = "a001";
    engine.LoadSceneNow("LevelRoom");

    Options options;
    options.headless = true;
    options.seconds = seconds;
    options.until = until;
    run.completed = RunFrames(engine, options, nullptr);
    run.frames = long(engine.time().frameCount);
    nlohmann::ordered_json dump = DumpState(engine);
    dump.erase("log");  // names the run's own data folder
    run.dump = dump.dump();
    // Where the balls and the paddle are, to the last bit.
    for (engine::GameObject* object : engine.scene().ActiveObjects()) {
      if (object->tag() != "Ball" && object->name() != "platform") continue;
      engine::Vec3 at = object->position();
      char place[96];
      std::snprintf(place, sizeof place, "%s %a %a;", object->name().c_str(), at.x, at.y);
      run.places += place;
    }
  }
  SceneValues::RestoreStartValues();
  return run;
}

TEST(AutoplayRunTest, PlaysALevelFromTheFirstAimToTheLevelCompleteWindow) {
  // With a mouse, and with one finger on a touch screen, where a pointer cannot hover.
  for (bool touch : {false, true}) {
    PlayResult run = Play(1, 300, UntilEvent::kLevelComplete, touch);
    ASSERT_TRUE(run.completed) << (touch ? "touch" : "mouse");
    EXPECT_LT(run.frames, 300 * 60);
    EXPECT_NE(run.dump.find("\"isLevelComplete\":true"), std::string::npos);
  }
}

TEST(AutoplayRunTest, TheSameSeedPlaysTheSameGameFrameForFrame) {
  PlayResult first = Play(5, 25, UntilEvent::kNone);
  PlayResult second = Play(5, 25, UntilEvent::kNone);
  EXPECT_EQ(first.frames, 25 * 60);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_TRUE(first.dump == second.dump) << "the state dumps differ";
  EXPECT_EQ(first.places, second.places);
  EXPECT_NE(first.places, "");
  // The run did play: some bricks broke.
  EXPECT_EQ(first.dump.find("\"brokenBricks\":0,"), std::string::npos);
}

}  // namespace
}  // namespace brickfall
