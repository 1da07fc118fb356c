/*
 * Provides the parts that scenes share while they are built: the field's camera and background,
 * the fitting to the screen, and the back key. The helpers meet through object names: the display
 * set-up looks up the camera that the field helper creates, so the camera has to exist first.
 */
#include "scenes/scene_set_up.hpp"

#include "common/android_go_back_button.hpp"
#include "common/canvas_size_changed.hpp"
#include "common/game_settings_manager.hpp"
#include "common/template_parts.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"

namespace brickfall {

engine::SpriteRenderer& AddFieldCameraAndBackground(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateObject("main-camera");
  camera.SetTag("MainCamera");
  camera.SetLocalPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>();

  engine::GameObject& background = scene.CreateObject("bg-sprite");
  background.SetLocalPosition({0, 0, 5});
  background.SetLocalScale({24, 24, 1});
  return AddSprite(background, ArtSprite(background, "field", "white"), SortingOrder::kBackground);
}

void SetUpDisplay(engine::Scene& scene, engine::GameObject& canvas) {
  scene.CreateObject("game-settings-manager").AddComponent<GameSettingsManager>();
  auto& resize = canvas.AddComponent<CanvasSizeChanged>();
  // The lookup runs once, here: a camera created later is not wired, and without one `mainCamera`
  // keeps its default.
  if (engine::GameObject* camera = scene.Find("main-camera")) resize.mainCamera = camera->ref();
}

void AddBackKey(engine::Scene& scene) {
  scene.CreateObject("android-go-back-button").AddComponent<AndroidGoBackButton>();
}

}  // namespace brickfall
