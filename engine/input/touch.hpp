#pragma once

#include "engine/core/math.hpp"

namespace engine {

/// One finger on a touch screen, as seen in the current frame.
struct Touch {
  enum class Phase { kBegan, kMoved, kStationary, kEnded };

  int fingerId = 0;
  /// Screen pixels, origin at the bottom left.
  Vec2 position;
  /// Movement since the previous frame, screen pixels.
  Vec2 deltaPosition;
  /// kEnded for a finger that left the screen in this frame; it is gone in the next.
  Phase phase = Phase::kBegan;
};

}  // namespace engine
