/*
 * Maps the linear fraction of a tween to an eased one, each curve running from 0 to 1.
 */
#include "engine/animation/easing.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float Eased(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kStep:
      return t < 1 ? 0.0f : 1.0f;
    case Ease::kInQuad:
      return t * t;
    case Ease::kOutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::kInOutQuad:
      // Both halves meet at 0.5 when t is 0.5.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::kOutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::kInOutSine:
      return 0.5f - 0.5f * std::cos(t * 3.14159265f);
    case Ease::kOutBack: {
      constexpr float kOvershoot = 1.70158f;
      float u = t - 1;
      // Rises to about 1.1 near t = 0.58, then settles back to 1.
      return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
    }
  }
  return t;
}

}  // namespace engine
