/*
 * Builds the brick, power-up, field and UI atlases and registers each with the resources.
 */
#include "engine/art/game_art.hpp"

namespace engine {

void RegisterGameArt(Resources& resources) {
  resources.RegisterAtlas(BuildBrickAtlas());
  resources.RegisterAtlas(BuildPowerUpAtlas());
  resources.RegisterAtlas(BuildFieldAtlas());
  resources.RegisterAtlas(BuildUiAtlas());
}

}  // namespace engine
