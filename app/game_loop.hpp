#pragma once

#include "app/options.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// Runs frames until the run is over: in a headless run on a virtual 60 fps clock (nothing
/// sleeps), otherwise in real time. Quitting counts as the app losing focus.
void RunFrames(engine::Engine& engine, const Options& options);

}  // namespace brickfall
