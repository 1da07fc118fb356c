/*
 * Fills a scene with a camera, a game data loader and a crono counter, each on an object of its
 * own.
 */
#include "menu/main_menu_scene.hpp"

#include "platform/engine.hpp"
#include "platform/render/camera.hpp"
#include "state/crono_counter.hpp"
#include "state/game_data_loader.hpp"

namespace brickfall {

void BuildMainMenuScene(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateObject("main-camera");
  camera.SetTag("MainCamera");
  // Moved off the z = 0 plane, so the camera does not share its depth.
  camera.SetLocalPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>().backgroundColor = engine::Color::FromBytes(255, 236, 201);

  scene.CreateObject("game-data-loader").AddComponent<GameDataLoader>();
  scene.CreateObject("crono-counter").AddComponent<CronoCounter>();
}

}  // namespace brickfall
