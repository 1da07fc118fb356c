#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace brickfall {

/// Adds the play scene's controls to the head-up display `hud` (the canvas object that holds
/// the "header"), while the scene is being built:
/// - on the header's left, free of the score bar and the brick counter: the pause button
///   "pause-btn", the sound button "audio-btn", the heart with the hearts label
///   "ui-number-of-hearts", and the level title under them;
/// - the hold-to-speed button "speed-btn" in the bottom-right corner, below the paddle's band;
/// - the pause overlay "pause-overlay" (dim backdrop, "Paused" and a resume button), hidden;
/// - `PlayRoomUI` on `hud` itself, wired to all of them.
void BuildPlayControls(engine::Scene& scene, engine::GameObject& hud);

}  // namespace brickfall
