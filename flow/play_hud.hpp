#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace brickfall {

/// Puts the score bar in the middle of the head-up display's "header": its background, the
/// fill that grows to 275 canvas units, the five stars at their thresholds, the star sound and
/// the wave template. The brick counter keeps the right of the header, the level title the left.
void BuildScoreBar(engine::Scene& scene, engine::GameObject& hud);

/// Gives the scene's "buttons-clicks" its fade and input-blocker templates, and adds the
/// "buttons-click-sound" object (sound "click", tagged "SFX") beside it.
void SetUpButtonsClicks(engine::Scene& scene);

}  // namespace brickfall
