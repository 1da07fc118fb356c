#pragma once

namespace engine {
class Scene;
}

namespace brickfall {

/// Adds the play field to the play scene: the paddle under its pointer pursuer with the power-up
/// name label, the four walls fitted to the screen by the camera and the escape trigger
/// "ball-out-validation". Needs the scene's "main-camera".
void BuildPlayField(engine::Scene& scene);

/// Puts the first ball of the play, from "bricks/ball", where it waits to be aimed.
void ServeFirstBall(engine::Scene& scene);

}  // namespace brickfall
