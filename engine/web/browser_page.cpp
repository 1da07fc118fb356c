/*
 * Carries what the browser reports into the engine's device, screen and focus state. The
 * constructor reads the starting values, then registers a visibility callback. From then on
 * BeginFrame polls for a resize, while visibility changes reach the engine through the callback,
 * without waiting for a frame.
 */
#include "engine/web/browser_page.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/i18n/system_languages.hpp"
#include "engine/web/browser_externs.hpp"

namespace engine::web {

BrowserPage::BrowserPage(Engine& engine) : engine_(engine) {
  int touchPoints = 0, displayWidth = 0, displayHeight = 0;
  brickfall_web_describe(&touchPoints, &canvasWidth_, &canvasHeight_, &displayWidth,
                         &displayHeight);
  engine.device().SetTouchPlatform(touchPoints > 0);
  char languages[512] = {};
  bool reducedMotion = brickfall_web_preferences(languages, int(sizeof languages)) != 0;
  engine.device().SetPreferredLanguages(SystemLanguages::FromBrowser(languages));
  engine.device().SetPrefersReducedMotion(reducedMotion);
  Screen& screen = engine.screen();
  screen.displayWidth = displayWidth;
  screen.displayHeight = displayHeight;
  screen.Fit(canvasWidth_, canvasHeight_);
  // The callback gets a bare pointer to this object, which must stay alive as long as the callback
  // can run.
  brickfall_web_watch_visibility(&BrowserPage::VisibilityChanged, this);
}

void BrowserPage::BeginFrame(Engine& engine) {
  int canvasWidth = 0, canvasHeight = 0, displayWidth = 0, displayHeight = 0;
  if (!brickfall_web_take_resize(&canvasWidth, &canvasHeight, &displayWidth, &displayHeight)) {
    return;
  }
  Screen& screen = engine.screen();
  // Scaling divides by the display size of the last resize, so a zero one falls back to the canvas
  // size.
  if (engine.device().IsTouchPlatform() && screen.displayWidth > 0 && screen.displayHeight > 0) {
    auto keep = [](int size, int newDisplay, int oldDisplay) {
      // A width of 1280 on a display 2560 wide becomes 720 when the display narrows to 1440.
      return std::max(1, int(std::lround(double(size) * newDisplay / oldDisplay)));
    };
    screen.Fit(keep(screen.OuterWidth(), displayWidth, screen.displayWidth),
               keep(screen.height, displayHeight, screen.displayHeight));
  } else {
    screen.Fit(canvasWidth, canvasHeight);
  }
  // Stored only after Fit, since the scaling above needs the old values.
  screen.displayWidth = displayWidth;
  screen.displayHeight = displayHeight;
  canvasWidth_ = canvasWidth;
  canvasHeight_ = canvasHeight;
}

void BrowserPage::Tell(const std::string& text) {
  brickfall_web_tell(text.c_str());
}

void BrowserPage::VisibilityChanged(void* page, int visible) {
  static_cast<BrowserPage*>(page)->engine_.NotifyFocus(visible != 0);
}

}  // namespace engine::web
