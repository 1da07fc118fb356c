#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// Renders at 60 % of the display's native size, to spare a phone's battery and keep the frame
/// rate. It acts only where the game fills a display of known size (a touch platform, the
/// phone browser build); a desktop window keeps rendering at its own size, since 60 % of the
/// monitor has nothing to do with the window.
class GameSettingsManager : public engine::Component {
 public:
  /// Share of the native width and height that is rendered.
  static constexpr float kResolutionFactor = 0.6f;

  struct Resolution {
    int width = 0;
    int height = 0;
    friend bool operator==(const Resolution&, const Resolution&) = default;
  };

  void OnCreated() override { SetResolutionForDevice(); }

  /// Sets the screen to ResolutionFor the display, on a touch platform whose display size is
  /// known; elsewhere leaves it as it is.
  void SetResolutionForDevice();

  /// 60 % of each side, in single precision, rounded to the nearest pixel (ties to even):
  /// 1080 × 2400 gives 648 × 1440.
  static Resolution ResolutionFor(int nativeWidth, int nativeHeight);
};

}  // namespace brickfall
