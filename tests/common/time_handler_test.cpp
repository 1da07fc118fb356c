/*
 * Runs short sequences of TimeHandler operations on a fresh engine and compares the resulting time
 * scale, fixed step and pause flag. The operations take the engine for its clocks, while the pause
 * and fast forward flags live in SceneValues, outside the engine. That shared state outlives a
 * test, which is why it is reset before and after each one.
 */
#include "common/time_handler.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.hpp"
#include "state/scene_values.hpp"

namespace brickfall {
namespace {

using Step = void (*)(engine::Engine&);

// One sequence and the state it must end in; the steps run in order on the same engine.
struct TimeCase {
  const char* name;
  bool fastForward;
  std::vector<Step> steps;
  float timeScale;
  float fixedDeltaTime;
  bool paused;
};

class TimeHandlerTest : public ::testing::TestWithParam<TimeCase> {
 protected:
  void TearDown() override { SceneValues::RestoreStartValues(); }
};

TEST_P(TimeHandlerTest, LeavesTheClocksAsExpected) {
  const TimeCase& c = GetParam();
  SceneValues::RestoreStartValues();
  // Comes after the reset, so that the reset cannot undo it, and before the steps, whose result
  // depends on it.
  SceneValues::fastForwardRunning = c.fastForward;
  engine::Engine engine;
  for (Step step : c.steps) step(engine);
  EXPECT_FLOAT_EQ(engine.time().timeScale, c.timeScale);
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, c.fixedDeltaTime);
  EXPECT_EQ(SceneValues::isGamePaused, c.paused);
}

// Slow motion shrinks the fixed step along with the time scale: 0.02 * 0.05 = 0.001. Pausing sets
// the time scale to 0 but leaves the step at 0.02. Leaving either state gives a time scale of 5
// while fast forward is on and 1 otherwise.
INSTANTIATE_TEST_SUITE_P(
    Operations, TimeHandlerTest,
    ::testing::Values(
        TimeCase{"SlowMotion", false, {TimeHandler::DoSlowMotion}, 0.05f, 0.001f, false},
        TimeCase{"QuitSlowMotion",
                 false,
                 {TimeHandler::DoSlowMotion, TimeHandler::QuitSlowMotion},
                 1,
                 0.02f,
                 false},
        TimeCase{"QuitSlowMotionInFastForward",
                 true,
                 {TimeHandler::DoSlowMotion, TimeHandler::QuitSlowMotion},
                 5,
                 0.02f,
                 false},
        TimeCase{"Pause", false, {TimeHandler::PauseGame}, 0, 0.02f, true},
        TimeCase{
            "UnPause", false, {TimeHandler::PauseGame, TimeHandler::UnPauseGame}, 1, 0.02f, false},
        TimeCase{"UnPauseInFastForward",
                 true,
                 {TimeHandler::PauseGame, TimeHandler::UnPauseGame},
                 5,
                 0.02f,
                 false},
        // Pausing in slow motion and resuming gives normal speed, and the small step stays.
        TimeCase{"PauseDuringSlowMotion",
                 false,
                 {TimeHandler::DoSlowMotion, TimeHandler::PauseGame, TimeHandler::UnPauseGame},
                 1,
                 0.001f,
                 false}),
    [](const ::testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace brickfall
