#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// The size of what the game draws into, in pixels: the window, or the offscreen target of a
/// headless run. Portrait 540 × 960 unless the window says otherwise. A scene may cap how wide
/// the drawing gets (`maxAspect`): in a wider window it is centred, and the window's sides show
/// a darkened continuation of its edges.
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
  /// Width of the window (or headless picture) the drawing is centred in, pixels; 0 when the
  /// drawing fills it.
  int outerWidth = 0;
  /// The widest drawing allowed, width ÷ height; 0 for any.
  float maxAspect = 0;

  /// Width of the window the drawing is centred in, pixels.
  int OuterWidth() const { return outerWidth > 0 ? outerWidth : width; }
  /// Pixels from the window's left edge to the drawing's.
  int Left() const { return (OuterWidth() - width) / 2; }
  /// Sizes the drawing for a window of `windowWidth` × `windowHeight` pixels: the full height,
  /// and the full width unless that is wider than `maxAspect` allows.
  void Fit(int windowWidth, int windowHeight) {
    windowWidth = std::max(1, windowWidth);
    height = std::max(1, windowHeight);
    int widest = maxAspect > 0 ? int(std::lround(float(height) * maxAspect)) : windowWidth;
    width = std::clamp(widest, 1, windowWidth);
    outerWidth = windowWidth;
  }
  /// Applies a new cap to the current window.
  void SetMaxAspect(float aspect) {
    int window = OuterWidth();
    maxAspect = aspect;
    Fit(window, height);
  }
};

}  // namespace engine
