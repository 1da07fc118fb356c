/*
 * Fills the engine's resources with the message templates and the function that builds the
 * "MainMenu" scene.
 */
#include "menu/game_content.hpp"

#include "menu/main_menu_scene.hpp"
#include "menu/message_templates.hpp"
#include "platform/engine.hpp"

namespace brickfall {

void RegisterGameContent(engine::Engine& engine) {
  engine::Resources& resources = engine.resources();
  RegisterMessageTemplates(resources);
  resources.RegisterScene("MainMenu", BuildMainMenuScene);
}

}  // namespace brickfall
