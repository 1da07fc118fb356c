#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Registers the cloud save's templates: the window "ui/cloud-game-window" and the sign-in
/// prompt "ui/cloud-sign-in".
void RegisterCloudTemplates(engine::Resources& resources);

}  // namespace brickfall
