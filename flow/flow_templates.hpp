#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Drawing orders of the play scene's canvases, back to front.
struct CanvasOrder {
  /// Under the head-up display, so that the header and its pause button stay on top.
  static constexpr int kPauseOverlay = -1;
  static constexpr int kHud = 0;
  static constexpr int kStarWave = 10;
  static constexpr int kLevelComplete = 50;
  static constexpr int kFade = 200;
  static constexpr int kInputBlocker = 300;
};

/// Registers the level-flow templates: "ui/level-complete", "ui/circle-wave",
/// "ui/fade-in-scene" and "ui/empty-canvas".
void RegisterFlowTemplates(engine::Resources& resources);

}  // namespace brickfall
