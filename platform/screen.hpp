#pragma once

namespace engine {

/// The size of what the game draws into, in pixels: the window, or the offscreen target of a
/// headless run. Portrait 540 × 960 unless the window says otherwise.
struct Screen {
  int width = 540;
  int height = 960;
  /// Target frame rate, frames per second.
  int targetFrameRate = 60;
};

}  // namespace engine
