#include "engine/window/window.hpp"

#include <SDL.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

struct Window::Sdl {
  SDL_Window* window = nullptr;
  bool videoStarted = false;
  bool resizable = true;
  bool gamepadsStarted = false;
  // The surface last shown, and whether all of it must be shown again (uncovered, resized).
  SDL_Surface* shown = nullptr;
  bool showWhole = true;
  int shownLeft = -1;
  std::vector<SDL_Rect> rects;
  /// The open gamepads by joystick instance id.
  std::map<SDL_JoystickID, SDL_GameController*> gamepads;
  /// The arrow keys the sticks hold down, by joystick instance id and key name.
  std::set<std::pair<SDL_JoystickID, std::string>> stickKeys;

  ~Sdl() {
    for (auto& [id, pad] : gamepads) SDL_GameControllerClose(pad);
    if (gamepadsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

/// How frames (bytes R, G, B, A) are written into a surface of `format`: 0 as they are, 1 with
/// red and blue swapped, -1 not at all (SDL converts them).
int ByteOrderOf(Uint32 format) {
  if (format == SDL_PIXELFORMAT_RGBA32) return 0;
  if (format == SDL_PIXELFORMAT_BGRA32) return 1;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  // Packed formats with a spare top byte lie in memory lowest byte first.
  if (format == SDL_PIXELFORMAT_XBGR8888) return 0;
  if (format == SDL_PIXELFORMAT_XRGB8888) return 1;
#endif
  return -1;
}

/// Copies `count` RGBA pixels to `to`, in RGBA or (swapped) BGRA byte order; four at a time with
/// SSE2.
void CopyPixels(const std::uint8_t* from, std::uint8_t* to, int count, bool swapRedBlue) {
  if (!swapRedBlue) {
    std::memcpy(to, from, std::size_t(count) * 4);
    return;
  }
  int i = 0;
#ifdef __SSE2__
  const __m128i greenAlpha = _mm_set1_epi32(int(0xFF00FF00u));
  const __m128i low = _mm_set1_epi32(0xFF);
  for (; i + 4 <= count; i += 4) {
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + std::size_t(i) * 4));
    __m128i swapped = _mm_or_si128(_mm_and_si128(c, greenAlpha),
                                   _mm_or_si128(_mm_slli_epi32(_mm_and_si128(c, low), 16),
                                                _mm_and_si128(_mm_srli_epi32(c, 16), low)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + std::size_t(i) * 4), swapped);
  }
#endif
  for (; i < count; ++i) {
    std::uint32_t c;
    std::memcpy(&c, from + std::size_t(i) * 4, 4);
    c = (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
    std::memcpy(to + std::size_t(i) * 4, &c, 4);
  }
}

/// Fills `count` pixels at `to` with the colour of `edge` darkened as the letterbox's sides are.
void FillSide(const std::uint8_t* edge, std::uint8_t* to, int count, bool swapRedBlue) {
  std::uint8_t shaded[4];
  for (int c = 0; c < 3; ++c) shaded[c] = std::uint8_t(float(edge[c]) * kLetterboxShade + 0.5f);
  shaded[3] = 255;
  if (swapRedBlue) std::swap(shaded[0], shaded[2]);
  for (int x = 0; x < count; ++x) std::memcpy(to + std::size_t(x) * 4, shaded, 4);
}

int ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return 0;
  }
}

// A stick counts as an arrow key past this much of its travel, and lets go under the second.
constexpr Sint16 kStickPress = 16000;
constexpr Sint16 kStickRelease = 9000;

}  // namespace

const char* Window::GamepadButtonKey(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Return";
    case SDL_CONTROLLER_BUTTON_B:
      return "Escape";
    case SDL_CONTROLLER_BUTTON_START:
      return "Pad Start";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "F";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Right";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "Down";
    default:
      return nullptr;
  }
}

Window::Window() = default;
Window::~Window() = default;

bool Window::isOpen() const {
  return sdl_ && sdl_->window;
}

bool Window::Open(Engine& engine, const WindowOptions& options) {
  sdl_.reset();
  auto sdl = std::make_unique<Sdl>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine.log().Error(std::string("Window could not start: ") + SDL_GetError());
    return false;
  }
  sdl->videoStarted = true;
  // Gamepads are optional: without the subsystem the keyboard and the pointer still play.
  sdl->gamepadsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  sdl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  // Frames are drawn in software and written straight into the window's own surface.
  if (!sdl->window || !SDL_GetWindowSurface(sdl->window)) {
    engine.log().Error(std::string("Window could not be opened: ") + SDL_GetError());
    return false;
  }
  int width = options.width, height = options.height;
  SDL_GetWindowSize(sdl->window, &width, &height);
  engine.screen().Fit(width, height);
  sdl->resizable = options.resizable;
  sdl_ = std::move(sdl);
  quit_ = false;
  return true;
}

void Window::BeginFrame(Engine& engine) {
  if (!isOpen()) return;
  Screen& screen = engine.screen();
  Input* input = engine.GetSystem<Input>();
  auto feed = [&](InputEvent event) {
    if (input) input->Feed(std::move(event));
  };
  // Window pixels to the drawing's: from its bottom left, which sits Left() pixels in.
  auto flipped = [&](float x, float y) {
    return Vec2{x - float(screen.Left()), float(screen.height) - y};
  };
  frameStarted_ = Clock::now();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    lastEvent_ = frameStarted_;
    switch (event.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          screen.Fit(event.window.data1, event.window.data2);
          sdl_->showWhole = true;
          // The surface the renderer drew into goes with the old size.
          if (Renderer* renderer = engine.GetSystem<Renderer>()) renderer->SetOutput({});
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SHOWN ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED) {
          sdl_->showWhole = true;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          engine.NotifyFocus(true);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          engine.NotifyFocus(false);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Touches come as touch events of their own; SDL's mouse copies of them are dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        Vec2 at = flipped(event.button.x + 0.5f, event.button.y + 0.5f);
        int button = ButtonOf(event.button.button);
        feed(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(at, button)
                                               : InputEvent::PointerUp(at, button));
        break;
      }
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        feed(InputEvent::PointerMove(flipped(event.motion.x + 0.5f, event.motion.y + 0.5f)));
        break;
      case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0) break;
        feed(InputEvent::Wheel(float(
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        Vec2 at = flipped(event.tfinger.x * float(screen.OuterWidth()),
                          event.tfinger.y * float(screen.height));
        int finger = int(event.tfinger.fingerId);
        feed(event.type == SDL_FINGERDOWN ? InputEvent::TouchDown(finger, at)
             : event.type == SDL_FINGERUP ? InputEvent::TouchUp(finger, at)
                                          : InputEvent::TouchMove(finger, at));
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (event.key.repeat) break;
        std::string key = SDL_GetKeyName(event.key.keysym.sym);
        if (key.empty()) break;
        bool down = event.type == SDL_KEYDOWN;
        feed(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
        if (down && event.key.keysym.sym == SDLK_F12) SaveScreenshot(engine);
        // Ctrl+V pastes the clipboard into a text field that has the keyboard.
        if (down && event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL) &&
            SDL_HasClipboardText()) {
          if (char* pasted = SDL_GetClipboardText()) {
            feed(InputEvent::Text(pasted));
            SDL_free(pasted);
          }
        }
        break;
      }
      case SDL_TEXTINPUT:
        feed(InputEvent::Text(event.text.text));
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        Gamepad(engine, event);
        break;
      default:
        break;
    }
  }
  // The renderer draws this frame straight into the window's surface where it can.
  if (Renderer* renderer = engine.GetSystem<Renderer>()) renderer->SetOutput(Output(screen));
}

PixelTarget Window::Output(const Screen& screen) {
  SDL_Surface* surface = sdl_->window ? SDL_GetWindowSurface(sdl_->window) : nullptr;
  if (!surface || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4) return {};
  const int order = ByteOrderOf(surface->format->format);
  if (order < 0 || surface->w != screen.OuterWidth() || surface->h != screen.height) return {};
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  return {pixels + std::size_t(screen.Left()) * 4, screen.width, screen.height,
          std::size_t(surface->pitch), order == 1};
}

void Window::Gamepad(Engine& engine, const SDL_Event& event) {
  Input* input = engine.GetSystem<Input>();
  auto feed = [&](const std::string& key, bool down) {
    if (input) input->Feed(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
  };
  Sdl& sdl = *sdl_;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Plugged in while the game runs, or there at the start.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (!sdl.gamepads.count(id)) {
          sdl.gamepads[id] = pad;
          engine.log().Info(std::string("Gamepad connected: ") + SDL_GameControllerName(pad));
        } else {
          SDL_GameControllerClose(pad);
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto found = sdl.gamepads.find(event.cdevice.which); found != sdl.gamepads.end()) {
        SDL_GameControllerClose(found->second);
        sdl.gamepads.erase(found);
        for (auto held = sdl.stickKeys.begin(); held != sdl.stickKeys.end();) {
          if (held->first != event.cdevice.which) {
            ++held;
            continue;
          }
          feed(held->second, false);
          held = sdl.stickKeys.erase(held);
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* key = GamepadButtonKey(event.cbutton.button)) {
        feed(key, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const char* low = nullptr;
      const char* high = nullptr;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        low = "Left";
        high = "Right";
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        low = "Up";  // SDL's y axis grows downward
        high = "Down";
      } else {
        break;
      }
      const Sint16 value = event.caxis.value;
      auto hold = [&](const char* key, bool pressed, bool released) {
        auto entry = std::make_pair(event.caxis.which, std::string(key));
        bool held = sdl.stickKeys.count(entry) > 0;
        if (!held && pressed) {
          sdl.stickKeys.insert(entry);
          feed(key, true);
        } else if (held && released) {
          sdl.stickKeys.erase(entry);
          feed(key, false);
        }
      };
      hold(low, value <= -kStickPress, value > -kStickRelease);
      hold(high, value >= kStickPress, value < kStickRelease);
      break;
    }
    default:
      break;
  }
}

void Window::Render(Engine& engine) {
  if (!isOpen()) return;
  Renderer* renderer = engine.GetSystem<Renderer>();
  if (!renderer || !renderer->drawing()) return;
  if (renderer->drewIntoOutput()) {
    ShowOutput(renderer->changed(), engine.screen());
  } else if (!renderer->frame().empty()) {
    Present(renderer->frame(), renderer->changed(), engine.screen());
  }
}

void Window::Present(const Bitmap& frame, const std::vector<Renderer::Box>& changed,
                     const Screen& screen) {
  // One copy, straight into the window's surface in its own byte order, of the parts that
  // changed; the sides of a capped drawing continue its edge columns, darkened (as Letterbox
  // does for a picture).
  Sdl& sdl = *sdl_;
  // A window the player cannot resize (a browser's canvas) takes the size the game gives the
  // screen, so that the frame fills it pixel for pixel.
  if (!sdl.resizable) {
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl.window, &width, &height);
    if (width != screen.OuterWidth() || height != frame.height) {
      SDL_SetWindowSize(sdl.window, screen.OuterWidth(), frame.height);
    }
  }
  SDL_Surface* surface = SDL_GetWindowSurface(sdl.window);
  if (!surface) return;
  const int left = std::clamp(screen.Left(), 0, surface->w);
  const int width = std::min(frame.width, surface->w - left);
  const int height = std::min(frame.height, surface->h);
  if (width <= 0 || height <= 0) return;
  const bool whole = sdl.showWhole || surface != sdl.shown || left != sdl.shownLeft ||
                     width != frame.width || surface->w != left + width;
  if (!whole && changed.empty()) return;  // the same picture as on the screen
  const int order = ByteOrderOf(surface->format->format);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  sdl.rects.clear();
  // Rows top..bottom, columns from..to of the frame, with the sides beside them when they reach
  // the frame's edges.
  auto show = [&](int top, int bottom, int from, int to) {
    top = std::max(top, 0), bottom = std::min(bottom, height);
    from = std::max(from, 0), to = std::min(to, width);
    if (top >= bottom || from >= to) return;
    if (order < 0) {
      SDL_ConvertPixels(
          to - from, bottom - top, SDL_PIXELFORMAT_RGBA32, frame.at(from, top), frame.width * 4,
          surface->format->format,
          pixels + std::size_t(top) * std::size_t(surface->pitch) + std::size_t(left + from) * 4,
          surface->pitch);
    } else {
      const bool swap = order == 1;
      const int right = left + width;
      for (int y = top; y < bottom; ++y) {
        std::uint8_t* row = pixels + std::size_t(y) * std::size_t(surface->pitch);
        if (from == 0 && left > 0) FillSide(frame.at(0, y), row, left, swap);
        CopyPixels(frame.at(from, y), row + std::size_t(left + from) * 4, to - from, swap);
        if (to == width && right < surface->w) {
          FillSide(frame.at(frame.width - 1, y), row + std::size_t(right) * 4, surface->w - right,
                   swap);
        }
      }
    }
    const int x0 = from == 0 ? 0 : left + from;
    const int x1 = to == width ? surface->w : left + to;
    sdl.rects.push_back({x0, top, x1 - x0, bottom - top});
  };
  if (whole) {
    show(0, height, 0, width);
  } else {
    for (const Renderer::Box& box : changed) show(box.top, box.bottom, box.left, box.right);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (sdl.rects.empty()) return;
  if (whole) {
    SDL_UpdateWindowSurface(sdl.window);
  } else {
    SDL_UpdateWindowSurfaceRects(sdl.window, sdl.rects.data(), int(sdl.rects.size()));
  }
  sdl.shown = surface;
  sdl.shownLeft = left;
  sdl.showWhole = false;
}

void Window::ShowOutput(const std::vector<Renderer::Box>& changed, const Screen& screen) {
  // The renderer drew into the surface already: the sides of a capped drawing beside what
  // changed, and the changed parts shown.
  Sdl& sdl = *sdl_;
  SDL_Surface* surface = SDL_GetWindowSurface(sdl.window);
  if (!surface) return;
  const int left = screen.Left(), right = left + screen.width;
  const bool whole = sdl.showWhole || surface != sdl.shown || left != sdl.shownLeft;
  if (!whole && changed.empty()) return;  // the same picture as on the screen
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  sdl.rects.clear();
  auto show = [&](int top, int bottom, int from, int to) {
    for (int y = top; y < bottom && (from == 0 || to == screen.width); ++y) {
      std::uint8_t* row = pixels + std::size_t(y) * std::size_t(surface->pitch);
      if (from == 0 && left > 0) FillSide(row + std::size_t(left) * 4, row, left, false);
      if (to == screen.width && right < surface->w) {
        FillSide(row + std::size_t(right - 1) * 4, row + std::size_t(right) * 4, surface->w - right,
                 false);
      }
    }
    const int x0 = from == 0 ? 0 : left + from;
    const int x1 = to == screen.width ? surface->w : left + to;
    sdl.rects.push_back({x0, top, x1 - x0, bottom - top});
  };
  if (whole) {
    show(0, screen.height, 0, screen.width);
    SDL_UpdateWindowSurface(sdl.window);
  } else {
    for (const Renderer::Box& box : changed) show(box.top, box.bottom, box.left, box.right);
    SDL_UpdateWindowSurfaceRects(sdl.window, sdl.rects.data(), int(sdl.rects.size()));
  }
  sdl.shown = surface;
  sdl.shownLeft = left;
  sdl.showWhole = false;
}

bool Window::idle(const Engine& engine) const {
  const Screen& screen = engine.screen();
  const int rate = screen.targetFrameRate > 0 ? screen.targetFrameRate : 60;
  if (screen.idleFrameRate <= 0 || screen.idleFrameRate >= rate) return false;
  return std::chrono::duration<double>(Clock::now() - lastEvent_).count() >= kQuietSeconds;
}

void Window::WaitForNextFrame(const Engine& engine, Clock::time_point due) {
  if (!isOpen() || !idle(engine)) {
    std::this_thread::sleep_until(due);
    return;
  }
  // Idle: asleep until the next idle frame, or woken by the player. SDL waits for events by
  // polling every millisecond once gamepads are open, so the window looks in on its own, every
  // kIdleLookSeconds.
  due = frameStarted_ + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(1.0 / engine.screen().idleFrameRate));
  const auto step =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kIdleLookSeconds));
  for (auto now = Clock::now(); now < due; now = Clock::now()) {
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    std::this_thread::sleep_until(std::min(due, now + step));
  }
}

void Window::Run(Engine& engine) {
  auto last = Clock::now();
  while (isOpen() && !quit_) {
    auto now = Clock::now();
    engine.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    int rate = engine.screen().targetFrameRate > 0 ? engine.screen().targetFrameRate : 60;
    WaitForNextFrame(engine, now + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(1.0 / rate)));
  }
  engine.NotifyFocus(false);
}

std::string Window::SaveScreenshot(Engine& engine) {
  Renderer* renderer = engine.GetSystem<Renderer>();
  if (!renderer) return {};
  LocalDateTime now = engine.device().Now();
  char name[64];
  std::snprintf(name, sizeof name, "screenshot-%04d%02d%02d-%02d%02d%02d.png", now.year, now.month,
                now.day, now.hour, now.minute, now.second);
  std::string folder =
      engine.device().DataDirectoryUsable() ? engine.device().DataDirectory() + "/" : "";
  std::string path = folder + name;
  if (!renderer->Screenshot(path)) {
    engine.log().Error("Screenshot could not be written: " + path);
    return {};
  }
  engine.log().Info("Screenshot written: " + path);
  return path;
}

}  // namespace engine
