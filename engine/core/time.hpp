#pragma once

#include <cstdint>

namespace engine {

/// The engine's clocks. Game time is real time multiplied by `timeScale`.
struct Time {
  /// Multiplies real time into game time: 0 paused, 1 normal.
  float timeScale = 1;
  /// Length of the fixed physics step, in seconds of game time.
  float fixedDeltaTime = 0.02f;
  /// Duration of the current frame in game time, seconds.
  float deltaTime = 0;
  /// Duration of the current frame in real time, seconds.
  float unscaledDeltaTime = 0;
  /// Game time since start, seconds.
  double time = 0;
  /// Real time since start, seconds.
  double realtime = 0;
  /// Frames begun since start; the first frame is 1.
  std::int64_t frameCount = 0;
  /// Longest real frame that counts fully, seconds; a longer frame (a stall) is cut to this.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace engine
