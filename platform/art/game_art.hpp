#pragma once

#include "platform/resources.hpp"
#include "platform/sprite_atlas.hpp"

namespace engine {

/// Draws every sprite of the game and registers the four atlases "bricks", "powerups", "field"
/// and "ui" with `resources`, replacing atlases of the same names. Takes a few milliseconds.
void RegisterGameArt(Resources& resources);

/// The atlas "bricks": the sixteen palette bricks ("brickBlue" ... "brickDarkBlue"), then
/// "unbreakable-brick", "unbreakable-circle", "corner-brick" and "brick-ghost". Every brick is
/// 1 x 1 world unit at scale 1; the unbreakable kinds and the ghost are light grey for tinting.
SpriteAtlas BuildBrickAtlas();

/// The atlas "powerups": the capsules "bomb", "bullets", "fireball", "multiballs" and
/// "fastforward", each about 0.96 world units wide at scale 1.
SpriteAtlas BuildPowerUpAtlas();

/// The atlas "field": the ball, paddles, drop, shadow, effect and hint sprites of the play field.
SpriteAtlas BuildFieldAtlas();

/// The atlas "ui": stars, hearts, button icons, panels and buttons, at 100 pixels per unit.
SpriteAtlas BuildUiAtlas();

}  // namespace engine
