#pragma once

namespace engine {

/// How a tween moves between two keyframes.
enum class Ease {
  kLinear,
  kStep,       ///< holds the earlier value until the later keyframe's time
  kInQuad,     ///< starts slowly
  kOutQuad,    ///< ends slowly
  kInOutQuad,  ///< starts and ends slowly
  kOutCubic,   ///< ends slowly, more markedly
  kInOutSine,  ///< a smooth swing, for loops
  kOutBack,    ///< overshoots the end a little and settles
};

/// The eased fraction of a tween at fraction `t` (clamped to 0..1) of its duration.
float Eased(Ease ease, float t);

}  // namespace engine
