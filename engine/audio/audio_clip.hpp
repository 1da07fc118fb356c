#pragma once

#include <string>
#include <vector>

namespace engine {

/// A sound: mono float samples in [-1, 1] at `kSampleRate`, and the name it is looked up by.
struct AudioClip {
  /// Samples per second of every clip and of the mix.
  static constexpr int kSampleRate = 44100;

  std::string name;
  std::vector<float> samples;

  /// Length at its own pitch, in seconds of real time.
  double duration() const { return double(samples.size()) / kSampleRate; }
};

}  // namespace engine
