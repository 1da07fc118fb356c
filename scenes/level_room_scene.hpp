#pragma once

namespace engine {
class Scene;
}

namespace brickfall {

/// Builds the play scene "LevelRoom".
void BuildLevelRoomScene(engine::Scene& scene);

}  // namespace brickfall
