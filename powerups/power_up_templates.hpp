#pragma once

namespace engine {
class GameObject;
class Resources;
class Scene;
}  // namespace engine

namespace brickfall {

/// Registers the templates of the power-ups: "bricks/power-up" (the random capsule hidden in
/// bricks), "bricks/spawned-power-up" (the random capsule of the spawner), "bricks/extra-ball"
/// (a ball of the multiballs effect, launched at once in a direction of its own),
/// "bricks/ff-paddle" (the wide paddle of fast forward, tagged "FFPlatform") and "bricks/bullet"
/// (one bullet of the paddle gun); and gives the ball of "bricks/ball", registered before, its
/// bomb blast.
void RegisterPowerUpTemplates(engine::Resources& resources);

/// Gives `paddle` its gun: an inactive child "bullets-pu" carrying the paddle gun with its shot
/// sound, set as the paddle's `bulletsPU`. Returns the gun.
engine::GameObject& AddPaddleGun(engine::GameObject& paddle);

/// Adds the spawner object "power-up-generator" to the play scene, dropping spawned capsules.
engine::GameObject& AddPowerUpGenerator(engine::Scene& scene);

}  // namespace brickfall
