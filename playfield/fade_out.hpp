#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// A short effect that fades its sprites (and grows by `growTo`) over `duration`, then removes
/// its object: flashes, waves, ghosts.
class FadeOut : public engine::Component {
 public:
  /// Seconds of game time, or of real time with `realTime`.
  float duration = 0.4f;
  /// Scale reached at the end, as a factor of the starting scale.
  float growTo = 1;
  bool realTime = false;

  void OnCreated() override;
  void OnUpdate() override;

 private:
  float age_ = 0;
  float startScale_ = 1;
  float startAlpha_ = 1;
};

}  // namespace brickfall
