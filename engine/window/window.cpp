#include "engine/window/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

struct Window::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  bool videoStarted = false;
  bool resizable = true;

  ~Sdl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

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

}  // namespace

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
  int width = options.width, height = options.height;
  SDL_GetWindowSize(sdl->window, &width, &height);
  engine.screen().width = width;
  engine.screen().height = height;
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
  auto flipped = [&](float x, float y) { return Vec2{x, float(screen.height) - y}; };
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          screen.width = std::max(1, event.window.data1);
          screen.height = std::max(1, event.window.data2);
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
        Vec2 at =
            flipped(event.tfinger.x * float(screen.width), event.tfinger.y * float(screen.height));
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
        break;
      }
      default:
        break;
    }
  }
}

void Window::Render(Engine& engine) {
  if (!isOpen()) return;
  Renderer* renderer = engine.GetSystem<Renderer>();
  if (!renderer || renderer->frame().empty()) return;
  const Bitmap& frame = renderer->frame();
  Sdl& sdl = *sdl_;
  // A window the player cannot resize (a browser's canvas) takes the size the game gives the
  // screen, so that the frame fills it pixel for pixel.
  if (!sdl.resizable) {
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl.window, &width, &height);
    if (width != frame.width || height != frame.height) {
      SDL_SetWindowSize(sdl.window, frame.width, frame.height);
    }
  }
  if (!sdl.texture || sdl.textureWidth != frame.width || sdl.textureHeight != frame.height) {
    if (sdl.texture) SDL_DestroyTexture(sdl.texture);
    // RGBA32 is SDL's name for bytes in the order R, G, B, A on any machine, as frames are.
    sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGBA32,
                                    SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    sdl.textureWidth = frame.width;
    sdl.textureHeight = frame.height;
    if (!sdl.texture) return;
  }
  SDL_UpdateTexture(sdl.texture, nullptr, frame.rgba.data(), frame.width * 4);
  SDL_RenderClear(sdl.renderer);
  SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, nullptr);
  SDL_RenderPresent(sdl.renderer);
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
