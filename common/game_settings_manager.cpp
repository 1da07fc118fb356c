#include "common/game_settings_manager.hpp"

#include <cmath>

#include "engine/core/engine.hpp"

namespace brickfall {

namespace {

int Scaled(int pixels) {
  float scaled = float(pixels) * GameSettingsManager::kResolutionFactor;
  // The default rounding mode rounds ties to the even integer.
  return int(std::nearbyint(double(scaled)));
}

}  // namespace

GameSettingsManager::Resolution GameSettingsManager::ResolutionFor(int nativeWidth,
                                                                   int nativeHeight) {
  return {Scaled(nativeWidth), Scaled(nativeHeight)};
}

void GameSettingsManager::SetResolutionForDevice() {
  engine::Screen& screen = engine().screen();
  if (!engine().device().IsTouchPlatform()) return;
  if (screen.displayWidth <= 0 || screen.displayHeight <= 0) return;
  // The resolution is the whole window's; a scene that caps the drawing's shape keeps its cap
  // inside it.
  Resolution resolution = ResolutionFor(screen.displayWidth, screen.displayHeight);
  screen.Fit(resolution.width, resolution.height);
}

}  // namespace brickfall
