/*
 * Widens a frame by copying its rows into the middle of a larger bitmap and filling both sides
 * with shaded edge colours.
 */
#include "engine/render/letterbox.hpp"

#include <cstring>

namespace engine {

Bitmap Letterbox(const Bitmap& frame, int outerWidth) {
  if (frame.empty() || outerWidth <= frame.width) return frame;
  Bitmap out(outerWidth, frame.height);
  // An odd leftover goes to the right: 60 in 101 leaves 20 columns left and 21 right.
  const int left = (outerWidth - frame.width) / 2;
  const int right = left + frame.width;
  auto shaded = [](const std::uint8_t* from, std::uint8_t* to) {
    // Adding 0.5 rounds to the nearest value.
    for (int c = 0; c < 3; ++c) to[c] = std::uint8_t(float(from[c]) * kLetterboxShade + 0.5f);
    to[3] = 255;
  };
  for (int y = 0; y < frame.height; ++y) {
    std::uint8_t leftShade[4], rightShade[4];
    shaded(frame.at(0, y), leftShade);
    shaded(frame.at(frame.width - 1, y), rightShade);
    for (int x = 0; x < left; ++x) std::memcpy(out.at(x, y), leftShade, 4);
    std::memcpy(out.at(left, y), frame.at(0, y), std::size_t(frame.width) * 4);
    for (int x = right; x < outerWidth; ++x) std::memcpy(out.at(x, y), rightShade, 4);
  }
  return out;
}

}  // namespace engine
