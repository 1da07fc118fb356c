#pragma once

namespace engine {
class Scene;
}

namespace brickfall {

/// Adds the play field to the play scene: the ball waiting to be aimed, the paddle under its
/// pointer pursuer with the power-up name label and its gun, the four walls fitted to the screen
/// by the camera, the escape trigger "ball-out-validation" and the power-up spawner
/// "power-up-generator". Needs the scene's "main-camera".
void BuildPlayField(engine::Scene& scene);

}  // namespace brickfall
