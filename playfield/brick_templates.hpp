#pragma once

namespace engine {
class Resources;
}

namespace brickfall {

/// Registers the templates of the play field's bricks: "bricks/normal-brick",
/// "bricks/unbreakable-brick", "bricks/unbreakable-circle", "bricks/corner-brick" and the level
/// lights "level-lights/" + id of the catalogue's dark levels. The capsule hidden in bricks is a
/// power-up template.
void RegisterBrickTemplates(engine::Resources& resources);

}  // namespace brickfall
