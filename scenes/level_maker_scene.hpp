#pragma once

namespace engine {
class Scene;
}

namespace brickfall {

/// Builds the scene "LevelMaker": the field in the level's look with the maker's grid, and the
/// maker's controls over it.
void BuildLevelMakerScene(engine::Scene& scene);

}  // namespace brickfall
