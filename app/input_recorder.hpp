#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/engine_system.hpp"

namespace brickfall {

/// Writes the player's input as an input script (see InputScript) while the game runs: first a
/// line with the seed, the level and the screen size of the run, then one line for each pointer
/// event of the left button, each move and each key going down or up, at the time of the frame
/// that applies it. Played back with --script in a headless run of the same seed, level and
/// size, the game goes the same way frame for frame. Add it after any script player and before
/// the Input system, so that it sees the events just before they are applied; each frame's
/// lines are flushed at once, so a run that ends abruptly keeps what it recorded.
class InputRecorder : public engine::EngineSystem {
 public:
  /// Opens `path` for writing; false (nothing recorded) when it cannot be written.
  bool Open(const std::string& path, std::uint32_t seed, const std::string& level, int width,
            int height);

  /// Records the events queued for this frame.
  void BeginFrame(engine::Engine& engine) override;

  /// The fraction of `size` to write for `pixels` so that a script player, multiplying it back
  /// in double precision, lands on exactly the same float.
  static double ExactFraction(float pixels, int size);

 private:
  std::ofstream out_;
};

}  // namespace brickfall
