#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// On an object with a particle system: one second of real time after it starts, scales the
/// red, green and blue of both start colours by the scene's global light (`sceneGlobalLight`),
/// keeping their alphas, so that new particles match the level's lighting. Give such particles
/// `lit = false`, or the scene's lights would dim them a second time.
class SetParticleLight : public engine::Component {
 public:
  /// Real time between the start and the change of colours, milliseconds.
  static constexpr int kDelayMs = 1000;

  void OnStart() override;

  /// Scales the particle system's start colours on this object by `light` now.
  void ApplyLight(float light);
};

}  // namespace brickfall
