#include "scenes/scene_set_up.hpp"

#include "common/android_go_back_button.hpp"
#include "common/canvas_size_changed.hpp"
#include "common/game_settings_manager.hpp"
#include "engine/core/scene.hpp"

namespace brickfall {

void SetUpDisplay(engine::Scene& scene, engine::GameObject& canvas) {
  scene.CreateObject("game-settings-manager").AddComponent<GameSettingsManager>();
  auto& resize = canvas.AddComponent<CanvasSizeChanged>();
  if (engine::GameObject* camera = scene.Find("main-camera")) resize.mainCamera = camera->ref();
}

void AddBackKey(engine::Scene& scene) {
  scene.CreateObject("android-go-back-button").AddComponent<AndroidGoBackButton>();
}

}  // namespace brickfall
