#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

/// Makes the game's sound effects in code: tones with pitch glides, FM bells and filtered noise
/// under smooth envelopes. Every clip starts and ends on silence, peaks well below full scale and
/// is the same on every run.
class SoundSynth {
 public:
  /// The names of every effect, in a fixed order: "pop", "hit", "brick-break", "ball-break",
  /// "reflect", "explosion", "shot", "pick", "pick-up", "star", "click".
  static const std::vector<std::string>& Names();
  /// The effect named `name`; a clip with no samples when there is no such effect.
  static AudioClip Make(const std::string& name);
};

}  // namespace engine
