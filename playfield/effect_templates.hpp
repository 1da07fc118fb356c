#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Registers the short effects of the play field: "effects/flash" (a soft white flash) and
/// "effects/circle-wave" (a ring that widens where a drop is caught).
void RegisterEffectTemplates(engine::Resources& resources);

}  // namespace brickfall
