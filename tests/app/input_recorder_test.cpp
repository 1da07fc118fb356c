/*
 * Records the input of a headless play, replays the recording, and requires both plays to end in
 * the same state. Play does the work: it builds an engine around a script, runs it for a given
 * time and returns the state as text. That comparison only means something if nothing but the
 * input can differ, so the seed, the clock and the static values are fixed for each play.
 */
#include "app/input_recorder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/game_loop.hpp"
#include "app/input_script.hpp"
#include "app/state_dump.hpp"
#include "common/utilities.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/renderer.hpp"
#include "scenes/game_content.hpp"
#include "state/scene_values.hpp"
#include "support/temp_dir.hpp"

namespace brickfall {
namespace {

ParsedScript ParseText(const std::string& text) {
  std::istringstream in(text);
  return InputScript::Parse(in, "play.jsonl");
}

/// A headless play of a001, as `brickfall --headless --level a001 --script ... --record ...`
/// runs it: the script's events (when any), recorded to `recordPath` (when given). The state
/// dump at the end, without the log (it names the run's own data folder).
std::string Play(const ParsedScript& script, double seconds, const std::string& recordPath = {}) {
  // The statics outlive the engine, so a play would otherwise begin with what the last one left.
  SceneValues::RestoreStartValues();
  Utilities::messageTopCreated.Reset();
  testing_support::TempDir data;
  std::string dump;
  {
    // Lives in a block of its own, so the engine is gone before the static values are restored and
    // the data folder is removed.
    engine::Engine engine(engine::Device(data.path()), script.seed.value_or(1));
    engine.log().SetEcho(false);
    // A fixed clock keeps the real date and time out of the state, which would differ between two
    // plays.
    engine.device().SetClock([] { return engine::LocalDateTime{2026, 3, 7, 12, 0, 0}; });
    // The script is added ahead of the recorder and the game systems; keep this order, so that
    // events are fed before the systems that take them.
    engine.AddSystem(std::make_unique<InputScript>(script.events));
    if (!recordPath.empty()) {
      auto recorder = std::make_unique<InputRecorder>();
      // The header gets seed 1 and a001, the values used for a script that names neither; the
      // scripts recorded here are of that kind.
      EXPECT_TRUE(recorder->Open(recordPath, 1, "a001", 540, 960));
      engine.AddSystem(std::move(recorder));
    }
    AddGameSystems(engine);
    engine.GetSystem<engine::Renderer>()->SetDrawing(false);
    RegisterGameContent(engine);
    engine.resources().SetRoot(engine::Resources::DefaultRoot(""));
    SceneValues::selectedLevelID = script.level.empty() ? "a001" : script.level;
    engine.LoadSceneNow("LevelRoom");
    Options options;
    options.headless = true;
    options.seconds = seconds;
    RunFrames(engine, options, nullptr);
    EXPECT_FALSE(engine.log().Contains("no active button")) << "every click found its button";
    nlohmann::ordered_json state = DumpState(engine);
    state.erase("log");
    dump = state.dump();
  }
  SceneValues::RestoreStartValues();
  return dump;
}

TEST(InputRecorderTest, ARecordedPlayReplaysToTheSameState) {
  // Aim from the ball and launch up and to the right, steer, pause and resume by name, and
  // hold a key.
  ParsedScript script = ParseText(
      "{\"t\": 2, \"type\": \"move\", \"x\": 0.4943, \"y\": 0.2636}\n"
      "{\"t\": 2.1, \"type\": \"down\"}\n"
      "{\"t\": 2.3, \"type\": \"move\", \"x\": 0.7, \"y\": 0.6}\n"
      "{\"t\": 2.4, \"type\": \"up\"}\n"
      "{\"t\": 3, \"type\": \"move\", \"x\": 0.3137, \"y\": 0.2}\n"
      "{\"t\": 4, \"type\": \"click\", \"button\": \"pause-btn\"}\n"
      "{\"t\": 4.5, \"type\": \"click\", \"button\": \"resume-btn\"}\n"
      "{\"t\": 5.5, \"type\": \"keydown\", \"key\": \"Left\"}\n"
      "{\"t\": 5.9, \"type\": \"keyup\", \"key\": \"Left\"}\n");
  ASSERT_EQ(script.error, "");
  testing_support::TempDir folder;
  const std::string recorded = folder.path() + "/play.jsonl";
  std::string original = Play(script, 9, recorded);
  // The control: if a play without input ended the same, equal states below would prove nothing.
  // Comparing inside EXPECT_FALSE keeps the two long dumps out of the failure message.
  EXPECT_FALSE(original == Play(ParsedScript{}, 9)) << "the input changed the game";

  ParsedScript replay = InputScript::Load(recorded);
  ASSERT_EQ(replay.error, "");
  EXPECT_EQ(replay.seed, 1u);
  EXPECT_EQ(replay.level, "a001");
  EXPECT_EQ(replay.width, 540);
  // The script has nine events, two of them clicks. A click is recorded as the several pointer
  // events that make it up, so the recording is longer.
  EXPECT_GT(replay.events.size(), script.events.size()) << "clicks record as pointer events";
  EXPECT_TRUE(Play(replay, 9) == original) << "the replay's state differs";
}

TEST(InputRecorderTest, AClickPressesTheNamedButtonThroughThePointer) {
  ParsedScript script = ParseText("{\"t\": 1, \"type\": \"click\", \"button\": \"pause-btn\"}\n");
  // The click is due at 1 s; the remaining 0.2 s leave the pointer time to press and release and
  // the pause menu time to open.
  std::string dump = Play(script, 1.2);
  EXPECT_NE(dump.find("\"isGamePaused\":true"), std::string::npos);
  // The pause menu's buttons are listed with their rectangles.
  EXPECT_NE(dump.find("{\"name\":\"restart-level-btn\",\"rect\":["), std::string::npos);
}

TEST(InputRecorderTest, FractionsComeBackToTheSamePixel) {
  for (int size : {360, 540, 640, 960, 1080}) {
    for (float pixels : {0.5f, 1.0f, 100.25f, 269.5f, 333.3f, float(size) - 0.5f}) {
      double fraction = InputRecorder::ExactFraction(pixels, size);
      // Compared exactly and not within a tolerance: the fraction is a double, and multiplied back
      // and narrowed it must give the same float, for example 269.5 of 540 from about 0.49907. A
      // pointer off by a trace could change an aim and let the replay drift.
      EXPECT_EQ(float(fraction * size), pixels) << pixels << " of " << size;
    }
  }
}

}  // namespace
}  // namespace brickfall
