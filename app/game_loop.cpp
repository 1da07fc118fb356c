/*
 * Drives the engine frame by frame until a RunEnd says stop: on virtual time without sleeping, in
 * real time, or from the browser's callback. RunEnd is asked before each frame and remembers
 * whether the awaited event has shown, which decides the exit status.
 */
#include "app/game_loop.hpp"

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/engine.hpp"
#include "engine/window/window.hpp"
#include "state/scene_values.hpp"

#ifdef __EMSCRIPTEN__
#include "engine/web/browser_loop.hpp"
#include "engine/web/browser_page.hpp"
#endif

namespace brickfall {

bool UntilEventHappened(engine::Engine& engine, UntilEvent event) {
  switch (event) {
    case UntilEvent::kNone:
      return false;
    case UntilEvent::kLevelComplete:
      return SceneValues::isLevelComplete || engine.scene().Find("ui/level-complete") != nullptr;
    case UntilEvent::kGameOver:
      return SceneValues::gameOver > 0;
  }
  return false;
}

bool RunEnd::Reached(engine::Engine& engine) {
  const double now = engine.time().realtime;
  // Looked for only until first seen, so the settling time is not pushed back. An event noted at
  // 10 s ends the run at 11.5 s.
  if (!happened_ && UntilEventHappened(engine, options_.until)) {
    happened_ = true;
    settledAt_ = now + kSettleSeconds;
  }
  // The small slack keeps rounding in summed frame times from costing one more frame.
  if (happened_ && now + 1e-9 >= settledAt_) return true;
  return options_.seconds && now + 1e-9 >= *options_.seconds;
}

bool RunFrames(engine::Engine& engine, const Options& options, engine::Window* window) {
  const double frameSeconds = 1.0 / engine.screen().targetFrameRate;
  RunEnd end(options);
  if (options.headless) {
    // Whole frames of virtual time; a run of S seconds is S × 60 frames.
    while (!end.Reached(engine)) engine.Frame(frameSeconds);
  } else {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!(window && window->quitRequested()) && !end.Reached(engine)) {
      auto now = Clock::now();
      engine.Frame(std::chrono::duration<double>(now - last).count());
      last = now;
      // Counted from the frame's start, so its own work is part of the wait: at 60 fps, 10 ms of
      // work leaves about 6.7 ms.
      const auto due = now + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(frameSeconds));
      if (window) {
        window->WaitForNextFrame(engine, due);
      } else {
        std::this_thread::sleep_until(due);
      }
    }
  }
  engine.NotifyFocus(false);
  // Asked once more for its side effect: an event that came up in the last frame before the window
  // closed is still noted.
  end.Reached(engine);
  return end.happened();
}

#ifdef __EMSCRIPTEN__
void RunFramesInBrowser(engine::Engine& engine, const Options& options) {
  // The callback owns the RunEnd, whose state must last between calls. The engine and options are
  // only referenced and must outlive the loop.
  engine::web::RunBrowserLoop([&engine, &options, end = RunEnd(options)](double seconds) mutable {
    if (end.Reached(engine)) {
      engine.NotifyFocus(false);
      engine::web::BrowserPage::Tell("run-over " +
                                     std::to_string(RunStatus(options, end.happened())));
      return false;
    }
    engine.Frame(seconds);
    return true;
  });
}
#endif

}  // namespace brickfall
