#pragma once

#include <vector>

#include "engine/core/resources.hpp"
#include "engine/core/sprite_atlas.hpp"

namespace brickfall {

/// Registers the four atlases "bricks", "powerups", "field" and "ui" with `resources`, replacing
/// atlases of the same names: as the build painted them into the resource file kBakedArtPath
/// (a few milliseconds to read), or painted now when that file is missing or unreadable (about
/// 30 ms of real time in an optimised build).
void RegisterGameArt(engine::Resources& resources);

/// The game's four atlases, painted by the code below.
std::vector<engine::SpriteAtlas> PaintGameArt();

/// Where the build keeps the painted atlases among the resources (an atlas file, see
/// engine::SpriteAtlasFile), made by `brickfall-bake-art`.
inline constexpr const char* kBakedArtPath = "art/atlases";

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
