#include "app/game_loop.hpp"

#include <chrono>
#include <thread>

#include "engine/engine.hpp"
#include "engine/window/window.hpp"
#include "state/scene_values.hpp"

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

bool RunFrames(engine::Engine& engine, const Options& options, engine::Window* window) {
  const double frameSeconds = 1.0 / engine.screen().targetFrameRate;
  bool happened = false;
  double settledAt = 0;
  auto over = [&] {
    if (!happened && UntilEventHappened(engine, options.until)) {
      happened = true;
      settledAt = engine.time().realtime + kSettleSeconds;
    }
    return happened && engine.time().realtime + 1e-9 >= settledAt;
  };
  if (options.headless) {
    // Whole frames of virtual time; a run of S seconds is S × 60 frames.
    const long frames =
        options.seconds ? long(*options.seconds * engine.screen().targetFrameRate + 0.5) : -1;
    for (long frame = 0; (frames < 0 || frame < frames) && !over(); ++frame) {
      engine.Frame(frameSeconds);
    }
  } else {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!(window && window->quitRequested()) && !over()) {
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
  over();
  return happened;
}

}  // namespace brickfall
