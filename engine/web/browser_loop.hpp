#pragma once

#include <functional>

namespace engine::web {

/// One frame of `realSeconds` seconds of real time; false ends the loop.
using BrowserFrame = std::function<bool(double realSeconds)>;

/// Runs frames from the browser's own frame loop, once per display refresh, handing control
/// back to the page between frames (a loop that sleeps would never let the page draw). Does not
/// return: the caller's locals stay alive while the page runs. The script time of every frame
/// goes to the page (Module.brickfall.frameCost()). Browser build only.
[[noreturn]] void RunBrowserLoop(BrowserFrame frame);

}  // namespace engine::web
