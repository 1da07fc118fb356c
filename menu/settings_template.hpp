#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Registers the settings window, "ui/settings-window" (SettingsWindow).
void RegisterSettingsTemplate(engine::Resources& resources);

}  // namespace brickfall
