#pragma once

#include <string>

#include "engine/core/engine_system.hpp"

namespace engine {
class Engine;
}

namespace engine::web {

/// The page the game runs in, in a web browser. When made, it tells the engine what the device
/// is: a touch device when the browser reports touch points, the display's size in device
/// pixels (the viewport times the pixel ratio) and, as the first screen size, the canvas's size
/// in CSS pixels. It tells the game it lost focus when the page is hidden or left, and gained it
/// when the page is shown again, at once from the browser's event, so that play time is saved
/// before a phone suspends the tab. Browser build only.
class BrowserPage : public EngineSystem {
 public:
  explicit BrowserPage(Engine& engine);
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  /// The size the page gives the canvas, CSS pixels: the window's size to open with.
  int canvasWidth() const { return canvasWidth_; }
  int canvasHeight() const { return canvasHeight_; }

  /// Applies a resize of the page (a turned phone, a resized window) to the screen, at the
  /// start of the frame: on a touch device the screen keeps its proportion to the display (the
  /// resolution the game chose for it); elsewhere it takes the canvas's CSS size.
  void BeginFrame(Engine& engine) override;

  /// Tells the page `text`: it joins Module.brickfall.events and goes out as a "brickfall"
  /// event on the page's window.
  static void Tell(const std::string& text);

 private:
  static void VisibilityChanged(void* page, int visible);

  Engine& engine_;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
};

}  // namespace engine::web
