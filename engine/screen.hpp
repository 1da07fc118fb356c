#pragma once

namespace engine {

/// The size of what the game draws into, in pixels: the window, or the offscreen target of a
/// headless run. Portrait 540 × 960 unless the window says otherwise.
struct Screen {
  int width = 540;
  int height = 960;
  /// Target frame rate, frames per second.
  int targetFrameRate = 60;
  /// Frames per second a window draws while nothing is touched for a while, for a calm screen
  /// such as a menu (every frame still runs); 0 draws every frame. Each scene load resets it.
  int idleFrameRate = 0;
  /// The native size of the display the game fills, pixels; 0 when unknown or when the game runs
  /// in a window of its own (the desktop) or headless. Set by the platform layer that knows it.
  int displayWidth = 0;
  int displayHeight = 0;
};

}  // namespace engine
