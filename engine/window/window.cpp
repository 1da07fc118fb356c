#include "engine/window/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

struct Window::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  // The texture's pixel format: the renderer's own where it takes 32-bit RGB, so that SDL
  // converts nothing; frames are written into it as they are copied.
  Uint32 format = SDL_PIXELFORMAT_RGBA32;
  bool videoStarted = false;
  bool resizable = true;
  bool gamepadsStarted = false;
  /// The open gamepads by joystick instance id.
  std::map<SDL_JoystickID, SDL_GameController*> gamepads;
  /// The arrow keys the sticks hold down, by joystick instance id and key name.
  std::set<std::pair<SDL_JoystickID, std::string>> stickKeys;

  ~Sdl() {
    for (auto& [id, pad] : gamepads) SDL_GameControllerClose(pad);
    if (gamepadsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

/// How frames (bytes R, G, B, A) are written into a texture of `format`: 0 as they are, 1 with
/// red and blue swapped, -1 not at all.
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

/// The renderer's preferred texture format when frames can be written in it directly; RGBA
/// otherwise (SDL then converts).
Uint32 PresentFormatOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
      if (ByteOrderOf(info.texture_formats[i]) >= 0) return info.texture_formats[i];
    }
  }
  return SDL_PIXELFORMAT_RGBA32;
}

/// Copies `count` RGBA pixels to `to`, in RGBA or (swapped) BGRA byte order.
void CopyPixels(const std::uint8_t* from, std::uint8_t* to, int count, bool swapRedBlue) {
  if (!swapRedBlue) {
    std::memcpy(to, from, std::size_t(count) * 4);
    return;
  }
  for (int i = 0; i < count; ++i) {
    std::uint32_t c;
    std::memcpy(&c, from + std::size_t(i) * 4, 4);
    c = (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
    std::memcpy(to + std::size_t(i) * 4, &c, 4);
  }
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
      return "P";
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
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  sdl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (sdl->window) sdl->renderer = SDL_CreateRenderer(sdl->window, -1, 0);
  if (!sdl->renderer && sdl->window) {
    sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl->window || !sdl->renderer) {
    engine.log().Error(std::string("Window could not be opened: ") + SDL_GetError());
    return false;
  }
  sdl->format = PresentFormatOf(sdl->renderer);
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
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    ++idle_.eventsThisFrame;
    switch (event.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          screen.Fit(event.window.data1, event.window.data2);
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
  if (!renderer) return;
  const bool drawn = renderer->drawing();
  // Pacing decides whether the next frame is drawn; a frame the renderer skipped shows the last.
  renderer->SetDrawing(idle_.DrawNext(engine.screen(), engine.time().frameCount + 1));
  if (!drawn || renderer->frame().empty()) return;
  Present(renderer->frame(), engine.screen());
}

void Window::Present(const Bitmap& frame, const Screen& screen) {
  // Straight into the locked streaming texture, in its own byte order, then one copy to the
  // window, which it covers whole (so there is nothing to clear).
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
  if (!sdl.texture || sdl.textureWidth != frame.width || sdl.textureHeight != frame.height) {
    if (sdl.texture) SDL_DestroyTexture(sdl.texture);
    sdl.texture = SDL_CreateTexture(sdl.renderer, sdl.format, SDL_TEXTUREACCESS_STREAMING,
                                    frame.width, frame.height);
    sdl.textureWidth = frame.width;
    sdl.textureHeight = frame.height;
    if (!sdl.texture) return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(sdl.texture, nullptr, &pixels, &pitch) != 0) return;
  const bool swap = ByteOrderOf(sdl.format) == 1;
  for (int y = 0; y < frame.height; ++y) {
    CopyPixels(frame.at(0, y), static_cast<std::uint8_t*>(pixels) + std::size_t(y) * pitch,
               frame.width, swap);
  }
  SDL_UnlockTexture(sdl.texture);
  const int left = screen.Left();
  if (left > 0) {
    // The sides continue the frame's edge columns, darkened (as Letterbox does for a picture).
    SDL_RenderClear(sdl.renderer);
    const Uint8 shade = Uint8(kLetterboxShade * 255 + 0.5f);
    SDL_SetTextureColorMod(sdl.texture, shade, shade, shade);
    SDL_Rect leftEdge{0, 0, 1, frame.height}, leftSide{0, 0, left, frame.height};
    SDL_RenderCopy(sdl.renderer, sdl.texture, &leftEdge, &leftSide);
    SDL_Rect rightEdge{frame.width - 1, 0, 1, frame.height};
    SDL_Rect rightSide{left + frame.width, 0, screen.OuterWidth() - left - frame.width,
                       frame.height};
    SDL_RenderCopy(sdl.renderer, sdl.texture, &rightEdge, &rightSide);
    SDL_SetTextureColorMod(sdl.texture, 255, 255, 255);
  }
  SDL_Rect drawing{left, 0, frame.width, frame.height};
  SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, left > 0 ? &drawing : nullptr);
  SDL_RenderPresent(sdl.renderer);
}

bool Window::IdlePacing::DrawNext(const Screen& screen, std::int64_t frame) {
  // Any event (input, focus, resize) wakes the window up: the frames after it are drawn.
  quietFrames = eventsThisFrame > 0 ? 0 : quietFrames + 1;
  eventsThisFrame = 0;
  const int rate = screen.targetFrameRate > 0 ? screen.targetFrameRate : 60;
  if (screen.idleFrameRate <= 0 || screen.idleFrameRate >= rate) return true;
  if (quietFrames < std::int64_t(kQuietSeconds * rate)) return true;
  return frame % (rate / screen.idleFrameRate) == 0;
}

void Window::Run(Engine& engine) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  while (isOpen() && !quit_) {
    Uint64 now = SDL_GetPerformanceCounter();
    double seconds = double(now - last) / double(frequency);
    last = now;
    engine.Frame(seconds);
    int rate = engine.screen().targetFrameRate > 0 ? engine.screen().targetFrameRate : 60;
    double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
    double wait = 1.0 / rate - spent;
    if (wait > 0) SDL_Delay(Uint32(wait * 1000.0));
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
