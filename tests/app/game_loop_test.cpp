/*
 * Checks how many frames RunFrames runs and what it answers when it waits for an event. Each case
 * builds a fresh engine with a one-object scene that makes something happen at 2 s, then runs the
 * loop headless. The awaited flags live in the static SceneValues, so they are restored before
 * each case and after the last.
 */
#include "app/game_loop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/engine.hpp"
#include "state/scene_values.hpp"

namespace brickfall {
namespace {

/// Does something to the scene once, after a number of seconds of real time.
class Later : public engine::Component {
 public:
  double at = 0;
  std::function<void(engine::Scene&)> action;
  void OnUpdate() override {
    // The small margin absorbs rounding in the summed frame times; without it the action due at 2
    // s could slip one frame past frame 120.
    if (action && engine().time().realtime + 1e-9 >= at) {
      action(scene());
      // Emptying the function is what makes it run only once.
      action = {};
    }
  }
};

struct LoopCase {
  const char* name;
  UntilEvent until;
  std::function<void(engine::Scene&)> event;  // what happens 2 s in
  double seconds;
  bool happened;
  long frames;
};

TEST(GameLoopTest, StopsShortlyAfterTheEventItWaitsFor) {
  auto window = [](engine::Scene& scene) { scene.CreateObject("ui/level-complete"); };
  auto complete = [](engine::Scene&) { SceneValues::isLevelComplete = true; };
  auto over = [](engine::Scene&) { SceneValues::gameOver = 1; };
  const long settle = std::lround(kSettleSeconds * 60);
  // Frames are counted at 60 a second. An event at 2 s gives 120 frames plus the settling time; a
  // limit of 2.5 s cuts the settling at 150 and the answer is still true. An event of another kind
  // is ignored, so 10 s run out at 600.
  const LoopCase cases[] = {
      {"the window", UntilEvent::kLevelComplete, window, 10, true, 120 + settle},
      {"the flag", UntilEvent::kLevelComplete, complete, 10, true, 120 + settle},
      {"game over", UntilEvent::kGameOver, over, 10, true, 120 + settle},
      {"another event", UntilEvent::kGameOver, window, 10, false, 600},
      {"time runs out first", UntilEvent::kLevelComplete, window, 1, false, 60},
      {"time runs out while settling", UntilEvent::kLevelComplete, window, 2.5, true, 150},
      {"nothing to wait for", UntilEvent::kNone, window, 3, false, 180},
  };
  for (const LoopCase& c : cases) {
    SceneValues::RestoreStartValues();
    engine::Engine engine;
    engine.resources().RegisterScene("Test", [&c](engine::Scene& scene) {
      auto& later = scene.CreateObject("later").AddComponent<Later>();
      later.at = 2;
      later.action = c.event;
    });
    engine.LoadSceneNow("Test");
    Options options;
    options.headless = true;
    options.seconds = c.seconds;
    options.until = c.until;
    EXPECT_EQ(RunFrames(engine, options, nullptr), c.happened) << c.name;
    EXPECT_EQ(engine.time().frameCount, c.frames) << c.name;
  }
  SceneValues::RestoreStartValues();
}

}  // namespace
}  // namespace brickfall
