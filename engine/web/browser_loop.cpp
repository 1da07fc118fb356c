#include "engine/web/browser_loop.hpp"

#include <emscripten.h>

#include <utility>

#include "engine/web/browser_externs.hpp"

namespace engine::web {

namespace {

struct Loop {
  BrowserFrame frame;
  double lastMilliseconds = 0;
};

void RunOneFrame(void* data) {
  auto& loop = *static_cast<Loop*>(data);
  const double start = emscripten_get_now();
  const double seconds = loop.lastMilliseconds > 0 ? (start - loop.lastMilliseconds) / 1000.0 : 0;
  loop.lastMilliseconds = start;
  const bool goOn = loop.frame(seconds);
  brickfall_web_frame_cost(emscripten_get_now() - start);
  if (!goOn) emscripten_cancel_main_loop();
}

}  // namespace

void RunBrowserLoop(BrowserFrame frame) {
  // The loop lives as long as the page; the browser holds the only way back to it.
  auto* loop = new Loop{std::move(frame)};
  // 0 frames per second: the browser's requestAnimationFrame paces the loop.
  emscripten_set_main_loop_arg(RunOneFrame, loop, 0, true);
  __builtin_unreachable();
}

}  // namespace engine::web
