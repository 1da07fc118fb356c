#include "powerups/multiballs_effect.hpp"

#include "engine/core/engine.hpp"
#include "playfield/ball.hpp"
#include "powerups/power_up.hpp"

namespace brickfall {

void MultiballsEffect::Start(PowerUp& capsule) {
  engine::Scene& scene = capsule.scene();
  engine::GameObject* inPlay = scene.FindWithTag("Ball");
  if (inPlay && capsule.ball) {
    engine::Vec3 at = inPlay->position();
    // The count is drawn again before each pass: 2 balls or 3, each half the time.
    for (int made = 0; made < capsule.engine().random().Int(2, 4); ++made) {
      engine::GameObject& extra = scene.InstantiateAt(capsule.ball, at, 0);
      if (Ball* behaviour = extra.GetComponent<Ball>()) behaviour->LaunchBall(true);
    }
  }
  capsule.After(kSeconds, &PowerUp::FinishPowerUp);
}

}  // namespace brickfall
