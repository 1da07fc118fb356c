#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.hpp"

namespace engine {

/// A picture prepared for drawing: premultiplied RGBA packed in 32 bits (red in the low byte, as
/// the bytes lie in memory), with a chain of levels each half the size of the one before, so
/// that a picture drawn small is sampled from a level near its drawn size.
struct Texture {
  struct Level {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> texels;
    /// Every texel the same (a plain colour): drawn as a filled shape of that colour.
    bool solid = false;
  };
  std::vector<Level> levels;

  bool empty() const { return levels.empty(); }
  /// Prepares `bitmap`; an empty bitmap gives an empty texture. With `blueFirst` the texels
  /// have red and blue swapped, for drawing into a target that keeps its bytes so.
  static Texture FromBitmap(const Bitmap& bitmap, bool blueFirst = false);
  /// Largest width or height accepted; a larger bitmap gives an empty texture.
  static constexpr int kMaxSize = 8192;
};

}  // namespace engine
