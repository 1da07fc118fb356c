#pragma once

namespace brickfall {

/// Drawing orders of every canvas of both scenes, back to front. A canvas with a higher order
/// draws over one with a lower order and gets the pointer first.
struct CanvasOrder {
  /// The name of a caught power-up over the paddle: under the pause dimming like the field.
  static constexpr int kPowerUpName = -2;
  /// The pause dimming: under the head-up display, so that the header and its pause button
  /// stay on top.
  static constexpr int kPauseOverlay = -1;
  /// The head-up display of the play scene and the menu's own screens.
  static constexpr int kHud = 0;
  /// The rings that widen from a star of the score bar.
  static constexpr int kStarWave = 10;
  static constexpr int kLevelComplete = 50;
  /// Windows over a screen: the continue window, the hearts dialog, the unlock window.
  static constexpr int kWindow = 60;
  /// The short notice of a ball that got away.
  static constexpr int kNotice = 80;
  /// The generic message dialog, and the top message over everything that takes input.
  static constexpr int kMessageDialog = 90;
  static constexpr int kTopMessage = 100;
  /// The ring around the button the keys have focused.
  static constexpr int kFocusRing = 150;
  /// The scene-change fade, and the blocker that keeps input from the scene while it runs.
  static constexpr int kFade = 200;
  /// A full-screen advert: over everything the game shows, under the input blocker.
  static constexpr int kAdvert = 250;
  static constexpr int kInputBlocker = 300;
};

}  // namespace brickfall
