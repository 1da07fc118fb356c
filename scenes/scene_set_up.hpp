#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace brickfall {

/// Fits the scene to the screen while it is being built: `CanvasSizeChanged` on `canvas` (the
/// scene's user-interface canvas object), wired to the scene's "main-camera" when there is one,
/// and a "game-settings-manager" object with `GameSettingsManager`.
void SetUpDisplay(engine::Scene& scene, engine::GameObject& canvas);

/// Adds the "android-go-back-button" object, which runs the top back action on the back key.
void AddBackKey(engine::Scene& scene);

}  // namespace brickfall
