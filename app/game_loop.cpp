#include "app/game_loop.hpp"

#include <chrono>
#include <thread>

#include "platform/engine.hpp"
#include "platform/window/window.hpp"

namespace brickfall {

void RunFrames(engine::Engine& engine, const Options& options, engine::Window* window) {
  const double frameSeconds = 1.0 / engine.screen().targetFrameRate;
  if (options.headless) {
    // Whole frames of virtual time; a run of S seconds is S × 60 frames.
    const long frames =
        options.seconds ? long(*options.seconds * engine.screen().targetFrameRate + 0.5) : -1;
    for (long frame = 0; frames < 0 || frame < frames; ++frame) engine.Frame(frameSeconds);
  } else {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!(window && window->quitRequested())) {
      auto now = Clock::now();
      if (options.seconds &&
          std::chrono::duration<double>(now - start).count() >= *options.seconds) {
        break;
      }
      engine.Frame(std::chrono::duration<double>(now - last).count());
      last = now;
      std::this_thread::sleep_until(now + std::chrono::duration<double>(frameSeconds));
    }
  }
  engine.NotifyFocus(false);
}

}  // namespace brickfall
