#pragma once

namespace engine {
class Scene;
}

namespace brickfall {

/// Builds the menu scene "MainMenu".
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace brickfall
