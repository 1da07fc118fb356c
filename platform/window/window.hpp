#pragma once

#include <memory>
#include <string>

#include "platform/engine_system.hpp"
#include "platform/window/input_events.hpp"

namespace engine {

class Engine;

/// What the window is opened with.
struct WindowOptions {
  std::string title = "Brickfall";
  /// Client size in pixels; portrait by default.
  int width = 540;
  int height = 960;
  bool resizable = true;
};

/// The desktop window: shows the renderer's frames and collects the player's input. At the start
/// of every frame it reads the system's events into `events()` (and tells the engine of focus
/// changes and of a resize); after the renderer has drawn it shows the frame, so add it to the
/// engine after the Renderer. F12 also saves the frame as a PNG file in the data directory (or
/// the working directory when that cannot be used). A headless run has no window at all.
class Window : public EngineSystem {
 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and sets the engine's screen to its size; false (and an error line in the
  /// log) when no window can be made.
  bool Open(Engine& engine, const WindowOptions& options = {});
  bool isOpen() const;

  /// Reads the waiting system events.
  void BeginFrame(Engine& engine) override;
  /// Shows the frame the renderer has just drawn.
  void Render(Engine& engine) override;

  /// Input waiting for the input system; pull it with `events().Take()`.
  InputEvents& events() { return events_; }
  /// True once the window has been closed.
  bool quitRequested() const { return quit_; }

  /// Runs frames at the screen's target frame rate until the window is closed.
  void Run(Engine& engine);
  /// Saves the last frame as "screenshot-<date>-<time>.png"; the path written, or "" on failure.
  std::string SaveScreenshot(Engine& engine);

 private:
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  InputEvents events_;
  bool quit_ = false;
};

}  // namespace engine
