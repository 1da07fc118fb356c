#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Registers the templates of the play field's bricks: "bricks/normal-brick",
/// "bricks/unbreakable-brick", "bricks/unbreakable-circle", "bricks/corner-brick",
/// "bricks/power-up" (the capsule hidden in bricks) and the level lights "level-lights/" + id of
/// the catalogue's dark levels.
void RegisterBrickTemplates(engine::Resources& resources);

}  // namespace brickfall
