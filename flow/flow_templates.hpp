#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Drawing orders of the play scene's canvases, back to front.
struct CanvasOrder {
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
