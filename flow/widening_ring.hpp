#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace brickfall {

/// A user-interface ring that widens and fades out in real time, then removes the whole
/// object tree it belongs to (its canvas included): the wave shown on a star as it lights.
class WideningRing : public engine::Component {
 public:
  /// Seconds of real time from the first frame to the removal.
  float duration = 0.5f;
  /// Size reached at the end, as a factor of the size laid out.
  float growTo = 2.6f;

  /// Takes the laid-out size and colour as the start.
  void OnCreated() override;
  /// Widens and fades; removes the tree once `duration` has passed.
  void OnUpdate() override;

 private:
  float age_ = 0;
  engine::Vec2 startSize_;
  float startAlpha_ = 1;
};

}  // namespace brickfall
