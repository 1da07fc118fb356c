#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The one seedable random generator of the game. The mapping from raw 32-bit draws to ranges is
/// our own, so a seed gives the same numbers with every standard library.
class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : generator_(seed) {}

  void Seed(std::uint32_t seed) { generator_.seed(seed); }
  /// A float in the closed range [min, max].
  float Float(float min, float max);
  /// An integer in the half-open range [min, max); min when the range is empty.
  int Int(int min, int max);

 private:
  std::mt19937 generator_;
};

}  // namespace engine
