/*
 * Turns raw generator draws into floats and unbiased integers; Float uses one draw, Int none for
 * an empty range and otherwise one or more.
 */
#include "engine/core/random.hpp"

namespace engine {

float Random::Float(float min, float max) {
  double unit = double(generator_()) / double(std::mt19937::max());
  return float(double(min) + (double(max) - double(min)) * unit);
}

int Random::Int(int min, int max) {
  if (max <= min) return min;
  // Subtracting in 64 bits avoids int overflow: -2000000000 to 2000000000 gives 4000000000.
  std::uint32_t span = std::uint32_t(std::int64_t(max) - std::int64_t(min));
  // Rejection keeps every value equally likely.
  std::uint32_t limit = std::mt19937::max() - std::mt19937::max() % span;
  std::uint32_t draw;
  do {
    draw = generator_();
  } while (draw >= limit);
  return int(std::int64_t(min) + draw % span);
}

}  // namespace engine
