#pragma once

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace brickfall {

/// The play field's widest shape, width ÷ height: a wider window shows it centred, with darkened
/// sides. It is the phone's portrait shape the levels are made for.
constexpr float kFieldMaxAspect = 9.0f / 16;

/// Adds the field's "main-camera" (tagged "MainCamera") and its "bg-sprite", the background
/// behind everything, which the level's look tints; returns the background's sprite.
engine::SpriteRenderer& AddFieldCameraAndBackground(engine::Scene& scene);

/// Fits the scene to the screen while it is being built: `CanvasSizeChanged` on `canvas` (the
/// scene's user-interface canvas object), wired to the scene's "main-camera" when there is one,
/// and a "game-settings-manager" object with `GameSettingsManager`.
void SetUpDisplay(engine::Scene& scene, engine::GameObject& canvas);

/// Adds the "android-go-back-button" object, which runs the top back action on the back key.
void AddBackKey(engine::Scene& scene);

}  // namespace brickfall
