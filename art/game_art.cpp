/*
 * Passes each freshly returned atlas straight to the resources, one after another, keeping none
 * here.
 */
#include "art/game_art.hpp"

namespace brickfall {

void RegisterGameArt(engine::Resources& resources) {
  resources.RegisterAtlas(BuildBrickAtlas());
  resources.RegisterAtlas(BuildPowerUpAtlas());
  resources.RegisterAtlas(BuildFieldAtlas());
  resources.RegisterAtlas(BuildUiAtlas());
}

}  // namespace brickfall
