#pragma once

namespace engine {
class Scene;
}

namespace brickfall {

/// Adds "bg-particles" to the play scene: soft square figures floating up slowly behind the
/// bricks, tinted with the level's accent colour and its complement and dimmed on dark levels.
void BuildBackgroundParticles(engine::Scene& scene);

}  // namespace brickfall
