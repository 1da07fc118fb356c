#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Registers the level-flow templates: "ui/level-complete", "ui/circle-wave",
/// "ui/fade-in-scene", "ui/empty-canvas" and "ui/continue-window".
void RegisterFlowTemplates(engine::Resources& resources);

/// The window of a game over, "ui/continue-window".
void RegisterContinueWindowTemplate(engine::Resources& resources);

}  // namespace brickfall
