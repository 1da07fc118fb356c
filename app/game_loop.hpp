#pragma once

#include "app/options.hpp"

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace brickfall {

/// Whether `event` has happened in the current scene: the level-complete window is up (an
/// object made from "ui/level-complete"), or the game is over. Never for `UntilEvent::kNone`.
bool UntilEventHappened(engine::Engine& engine, UntilEvent event);

/// Seconds of real time a run goes on after its `--until` event, so that the window that came
/// up has settled (its stars lit) in the last frame.
inline constexpr double kSettleSeconds = 1.5;

/// Tells, frame after frame, whether a run is over: kSettleSeconds after its `--until` event, or
/// once `--seconds` of real time (simulated in a headless run) have gone by.
class RunEnd {
 public:
  explicit RunEnd(const Options& options) : options_(options) {}

  /// Whether the run is over after the frames run so far; notes the event when it first shows.
  bool Reached(engine::Engine& engine);
  /// Whether the `--until` event happened.
  bool happened() const { return happened_; }

 private:
  const Options& options_;
  bool happened_ = false;
  double settledAt_ = 0;  // real seconds
};

/// The program's exit status after a run: 3 when it waited for an event that did not happen.
inline int RunStatus(const Options& options, bool happened) {
  return options.until == UntilEvent::kNone || happened ? 0 : 3;
}

/// Runs frames until the run is over: in a headless run on a virtual 60 fps clock (nothing
/// sleeps), otherwise in real time until the window is closed or the run's end is reached.
/// Quitting counts as the app losing focus. Returns whether `options.until` happened.
bool RunFrames(engine::Engine& engine, const Options& options, engine::Window* window);

#ifdef __EMSCRIPTEN__
/// Runs frames from the browser's frame loop until the run's end is reached, then tells the
/// game it lost focus and the page "run-over <RunStatus>". Does not return.
[[noreturn]] void RunFramesInBrowser(engine::Engine& engine, const Options& options);
#endif

}  // namespace brickfall
