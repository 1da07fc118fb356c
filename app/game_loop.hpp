#pragma once

#include "app/options.hpp"

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace brickfall {

/// Runs frames until the run is over: in a headless run on a virtual 60 fps clock (nothing
/// sleeps), otherwise in real time until the window is closed or the time is up. Quitting counts
/// as the app losing focus.
void RunFrames(engine::Engine& engine, const Options& options, engine::Window* window);

}  // namespace brickfall
