#pragma once

#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/particle_system.hpp"
#include "state/level_data.hpp"

namespace brickfall {

/// On the play scene's background particles: colours them from the level's accent colour and
/// its complement, and fills the background before the level is first shown.
class LevelRoomBgParticles : public engine::Component {
 public:
  /// Opacity of both background colours.
  static constexpr float kAlpha = 0.3f;
  /// Seconds of simulation run at once when the scene starts.
  static constexpr float kPrewarmSeconds = 130;

  engine::Ref<engine::ParticleSystem> bgParticles;

  /// Colours the particles from the selected level, pre-runs them and starts them playing.
  void OnStart() override;

  /// The two start colours for an accent colour (0–255 scale): the colour itself and its
  /// complement (hue turned half way round), both at alpha 0.3.
  static std::pair<engine::Color, engine::Color> Colors(const LevelColor& accent);
};

}  // namespace brickfall
