#pragma once

#include "engine/core/resources.hpp"
#include "engine/core/sprite_atlas.hpp"

namespace brickfall {

/// Draws every sprite of the game and registers the four atlases "bricks", "powerups", "field"
/// and "ui" with `resources`, replacing atlases of the same names. Takes about 30 ms of real
/// time in an optimised build.
void RegisterGameArt(engine::Resources& resources);

/// The atlas "bricks": the sixteen palette bricks ("brickBlue" ... "brickDarkBlue"), then
/// "unbreakable-brick", "unbreakable-circle", "corner-brick" and "brick-ghost". Every brick is
/// 1 x 1 world unit at scale 1; the unbreakable kinds and the ghost are light grey for tinting.
engine::SpriteAtlas BuildBrickAtlas();

/// The atlas "powerups": the capsules "bomb", "bullets", "fireball", "multiballs" and
/// "fastforward", each about 0.96 world units wide at scale 1.
engine::SpriteAtlas BuildPowerUpAtlas();

/// The atlas "field": "ball", "shadow", "paddle", "ff-paddle", "drop", "glow", "particle",
/// "flash", "spark", "smoke", "shard", "aim-arrow" (pivot at its tail), "router-indicator",
/// "bullet", "circle-wave", "white" (one unit square), "bg-figure" and "light-cookie". Sizes
/// are set for the scales they are drawn at: the ball is 0.28 world units across at scale
/// 0.05502027, the drop 0.15 at scale 0.18, the paddle 1.4 x 0.28 at scale 1.
engine::SpriteAtlas BuildFieldAtlas();

/// The atlas "ui": stars, hearts, button icons, panels ("panel", and "panel-wide" for wide list
/// entries) and buttons, at 100 pixels per unit.
engine::SpriteAtlas BuildUiAtlas();

}  // namespace brickfall
