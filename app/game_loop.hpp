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

/// Runs frames until the run is over: in a headless run on a virtual 60 fps clock (nothing
/// sleeps), otherwise in real time until the window is closed or the time is up; with
/// `options.until` also shortly after that event happens (kSettleSeconds). Quitting counts as
/// the app losing focus. Returns whether `options.until` happened.
bool RunFrames(engine::Engine& engine, const Options& options, engine::Window* window);

}  // namespace brickfall
