#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Resource path of the cloud save window and the name of its close button.
inline constexpr const char* kCloudWindow = "ui/cloud-game-window";
inline constexpr const char* kCloudWindowClose = "close-cloud-data-window-button";

/// Registers the cloud save's templates: the window "ui/cloud-game-window", the sign-in prompt
/// "ui/cloud-sign-in" and the question "ui/cloud-replace-question".
void RegisterCloudTemplates(engine::Resources& resources);

}  // namespace brickfall
