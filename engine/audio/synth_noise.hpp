#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The synthesiser's own small random generator (xorshift32), seeded per clip from the clip's
/// name, so that every clip comes out the same on every run and with every standard library.
class SynthNoise {
 public:
  explicit SynthNoise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  /// A generator seeded from `name` (FNV-1a hash).
  explicit SynthNoise(std::string_view name) : SynthNoise(Hash(name)) {}

  /// The next raw 32-bit draw.
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  /// A float in [0, 1).
  float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
  /// A float in [min, max).
  float Range(float min, float max) { return min + (max - min) * Unit(); }
  /// White noise in [-1, 1).
  float White() { return Unit() * 2.0f - 1.0f; }

  static std::uint32_t Hash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
      hash ^= std::uint8_t(c);
      hash *= 16777619u;
    }
    return hash;
  }

 private:
  std::uint32_t state_;
};

}  // namespace engine
