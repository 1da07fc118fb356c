#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine_system.hpp"
#include "engine/render/renderer.hpp"

union SDL_Event;

namespace engine {

class Engine;
struct Bitmap;
struct Screen;

/// What the window is opened with.
struct WindowOptions {
  std::string title = "Brickfall";
  /// Client size in pixels; portrait by default.
  int width = 540;
  int height = 960;
  /// Whether the player may resize the window. One that is not follows the size of the frames
  /// drawn (the screen's size, which the game may set).
  bool resizable = true;
};

/// The desktop window: shows the renderer's frames and hands the player's input to the engine's
/// Input system. At the start of every frame it reads the system's events: pointer, wheel,
/// touch and key events are fed to the Input (positions in screen pixels from the bottom left;
/// keys by SDL's names, "Escape", "AC Back", "F12"; gamepads through SDL's game-controller
/// interface, as keys, see GamepadButtonKey), a resize sets the engine's screen, and
/// focus changes are told to the engine; closing the window sets `quitRequested`. In its Render
/// turn it shows the frame the Renderer drew. Add the systems in the order Renderer, Window,
/// Input: the window's events then count in the same frame and its frame is the one just drawn.
/// F12 also saves the frame as a PNG file in the data directory (or the working directory when
/// that cannot be used). A headless run has no window at all.
///
/// A frame is shown only where it differs from the one before (the renderer tells where), and
/// not at all when it is the same picture; the whole window after it was uncovered or resized.
/// When the screen asks for an idle frame rate (`Screen::idleFrameRate`, a calm menu), frames
/// come only that many times a second once no event has come for kQuietSeconds, the window
/// sleeping until the next is due or an event comes; the first event brings every frame back.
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

  /// True once the window has been closed.
  bool quitRequested() const { return quit_; }

  /// Runs frames at the screen's target frame rate until the window is closed, then tells the
  /// engine it lost focus.
  void Run(Engine& engine);
  /// Waits for the next frame: until `due` (the screen's frame rate) while the player is busy;
  /// while the screen is idle until its next idle frame is due or an event comes.
  void WaitForNextFrame(const Engine& engine, std::chrono::steady_clock::time_point due);
  /// Whether frames come at the screen's idle frame rate now.
  bool idle(const Engine& engine) const;
  /// Saves the last frame as "screenshot-<date>-<time>.png"; the path written, or "" on failure.
  std::string SaveScreenshot(Engine& engine);

  /// The key a gamepad button (SDL's game-controller button number) is reported as: A
  /// "Return", B "Escape" (the back key), Start "Pad Start", the right shoulder "F", the d-pad the
  /// arrow keys; null for the others. The left stick holds the arrow keys too.
  static const char* GamepadButtonKey(int button);

 private:
  using Clock = std::chrono::steady_clock;
  /// Copies the frame into the window's surface, where it changed, and shows it.
  void Present(const Bitmap& frame, const std::vector<Renderer::Box>& changed,
               const Screen& screen);
  /// Shows what the renderer drew straight into the window's surface, where it changed.
  void ShowOutput(const std::vector<Renderer::Box>& changed, const Screen& screen);
  /// The window's surface as the renderer's output; empty when it cannot draw into it.
  PixelTarget Output(const Screen& screen);

  /// Seconds without any event before an idle screen is drawn less often.
  static constexpr double kQuietSeconds = 2;
  /// Seconds between two looks for events while idle: the most the first event waits.
  static constexpr double kIdleLookSeconds = 0.04;
  /// Turns one game-controller event into key events, opening and closing gamepads as they are
  /// plugged in and out.
  void Gamepad(Engine& engine, const ::SDL_Event& event);

  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  Clock::time_point lastEvent_ = Clock::now();
  Clock::time_point frameStarted_ = Clock::now();
  bool quit_ = false;
};

}  // namespace engine
