/*
 * Turns a bitmap of four bytes per pixel into the chain of levels a picture is drawn from. The
 * base level is premultiplied, packed and, when asked, swapped to blue first; each further level
 * is averaged from the one before it, so these steps are done once for the whole chain. Plain
 * levels are marked last, and a refused bitmap leaves a texture with no levels.
 */
#include "engine/render/texture.hpp"

#include <algorithm>

namespace engine {

namespace {

// Adding 127 before the division rounds to nearest: red 255 at alpha 128 gives 32767 / 255 = 128,
// so no colour comes out above its alpha.
std::uint32_t Premultiply(const std::uint8_t* p) {
  std::uint32_t a = p[3];
  std::uint32_t r = (p[0] * a + 127) / 255;
  std::uint32_t g = (p[1] * a + 127) / 255;
  std::uint32_t b = (p[2] * a + 127) / 255;
  return r | (g << 8) | (b << 16) | (a << 24);
}

Texture::Level Halve(const Texture::Level& from) {
  Texture::Level to;
  to.width = std::max(1, from.width / 2);
  to.height = std::max(1, from.height / 2);
  to.texels.resize(std::size_t(to.width) * std::size_t(to.height));
  for (int y = 0; y < to.height; ++y) {
    // The clamps matter when one side is already 1: a 4 × 1 level reads row 0 twice.
    int y0 = std::min(y * 2, from.height - 1);
    int y1 = std::min(y * 2 + 1, from.height - 1);
    for (int x = 0; x < to.width; ++x) {
      int x0 = std::min(x * 2, from.width - 1);
      int x1 = std::min(x * 2 + 1, from.width - 1);
      std::uint32_t quad[4] = {from.texels[std::size_t(y0) * from.width + x0],
                               from.texels[std::size_t(y0) * from.width + x1],
                               from.texels[std::size_t(y1) * from.width + x0],
                               from.texels[std::size_t(y1) * from.width + x1]};
      std::uint32_t result = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        // Starting at 2 rounds the average to nearest: bytes 1, 1, 0, 0 give 4 / 4 = 1.
        std::uint32_t sum = 2;
        for (std::uint32_t texel : quad) sum += (texel >> shift) & 0xFFu;
        result |= (sum / 4) << shift;
      }
      to.texels[std::size_t(y) * to.width + x] = result;
    }
  }
  return to;
}

void MarkSolid(Texture::Level& level) {
  const auto& texels = level.texels;
  level.solid = !texels.empty() && std::all_of(texels.begin(), texels.end(),
                                               [&](std::uint32_t t) { return t == texels[0]; });
}

}  // namespace

Texture Texture::FromBitmap(const Bitmap& bitmap, bool blueFirst) {
  Texture texture;
  if (bitmap.empty() || bitmap.width > kMaxSize || bitmap.height > kMaxSize) return texture;
  // The loop below reads four bytes for each texel unchecked, so a short buffer must be refused
  // here.
  if (bitmap.rgba.size() < std::size_t(bitmap.width) * std::size_t(bitmap.height) * 4) {
    return texture;
  }
  Level base;
  base.width = bitmap.width;
  base.height = bitmap.height;
  base.texels.resize(std::size_t(base.width) * std::size_t(base.height));
  for (std::size_t i = 0; i < base.texels.size(); ++i) {
    std::uint32_t texel = Premultiply(&bitmap.rgba[i * 4]);
    if (blueFirst)
      texel = (texel & 0xFF00FF00u) | ((texel & 0xFFu) << 16) | ((texel >> 16) & 0xFFu);
    base.texels[i] = texel;
  }
  texture.levels.push_back(std::move(base));
  while (texture.levels.back().width > 1 || texture.levels.back().height > 1) {
    texture.levels.push_back(Halve(texture.levels.back()));
  }
  for (Level& level : texture.levels) MarkSolid(level);
  return texture;
}

}  // namespace engine
