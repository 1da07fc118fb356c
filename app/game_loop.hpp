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

/// Runs frames until the run is over: in a headless run on a virtual 60 fps clock (nothing
/// sleeps), otherwise in real time until the window is closed or the time is up; with
/// `options.until` also when that event happens. Quitting counts as the app losing focus.
/// Returns whether the run stopped because `options.until` happened.
bool RunFrames(engine::Engine& engine, const Options& options, engine::Window* window);

}  // namespace brickfall
