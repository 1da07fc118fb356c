/*
 * Builds a frame's light in three steps: Begin sets size and ambient, AddPoint collects the lights
 * that can reach the view, and End paints them into packed pixels. Without any collected light End
 * skips the painting and the map stays uniform. At belongs after End, since both the uniform flag
 * and the pixels are settled there.
 */
#include "platform/render/light_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

std::uint32_t Byte(float value) {
  return std::uint32_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::uint32_t PackLight(float r, float g, float b) {
  return Byte(r) | (Byte(g) << 8) | (Byte(b) << 16) | 0xFF000000u;
}

/// Per-channel add, saturating at full light; the spare top byte stays full.
inline std::uint32_t AddLight(std::uint32_t a, std::uint32_t b) {
  // Red and blue are added in one word, with a free byte above each for the carry. For 200 + 100 =
  // 300 the carry is 1, and 0x100 - 1 = 0xFF fills the channel; without a carry only bit 8 is set,
  // which the final mask drops.
  std::uint32_t rb = (a & 0x00FF00FFu) + (b & 0x00FF00FFu);
  rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
  std::uint32_t g = ((a >> 8) & 0xFFu) + ((b >> 8) & 0xFFu);
  g = std::min<std::uint32_t>(g, 255);
  return (rb & 0x00FF00FFu) | (g << 8) | 0xFF000000u;
}

float Smooth(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

void LightMap::Begin(int width, int height, Color ambient) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  ambient_ = ambient;
  points_.clear();
}

void LightMap::AddPoint(const PointLight& light) {
  if (light.outerRadius <= 0) return;
  if (light.color.r <= 0 && light.color.g <= 0 && light.color.b <= 0) return;
  float r = light.outerRadius;
  // Dropping lights wholly outside the view lets End keep the cheap uniform form. This needs the
  // size from Begin.
  if (light.centre.x + r < 0 || light.centre.y + r < 0 || light.centre.x - r > width_ ||
      light.centre.y - r > height_) {
    return;
  }
  points_.push_back(light);
}

void LightMap::End() {
  uniform_ = points_.empty();
  if (uniform_) return;
  packed_.assign(std::size_t(width_) * std::size_t(height_),
                 PackLight(ambient_.r, ambient_.g, ambient_.b));

  std::vector<std::uint32_t> falloff(kFalloffSteps);
  for (const PointLight& light : points_) {
    // The table is indexed by the squared distance, so no square root is taken per pixel.
    float outer = light.outerRadius;
    float inner = std::clamp(light.innerRadius, 0.0f, outer);
    for (int i = 0; i < kFalloffSteps; ++i) {
      // Samples the middle of the entry's squared-distance step, the inverse of the index
      // calculation below.
      float distance = std::sqrt((i + 0.5f) / kFalloffSteps) * outer;
      // Equal radii would divide by zero; full light up to the edge is used instead.
      float t = outer > inner ? (outer - distance) / (outer - inner) : 1.0f;
      float f = Smooth(std::clamp(t, 0.0f, 1.0f));
      falloff[i] = PackLight(light.color.r * f, light.color.g * f, light.color.b * f);
    }
    float toIndex = kFalloffSteps / (outer * outer);
    int x0 = std::max(0, int(std::floor(light.centre.x - outer)));
    int x1 = std::min(width_, int(std::ceil(light.centre.x + outer)));
    int y0 = std::max(0, int(std::floor(light.centre.y - outer)));
    int y1 = std::min(height_, int(std::ceil(light.centre.y + outer)));
    for (int y = y0; y < y1; ++y) {
      float dy = y + 0.5f - light.centre.y;
      float rowPart = dy * dy;
      std::uint32_t* row = packed_.data() + std::size_t(y) * std::size_t(width_);
      for (int x = x0; x < x1; ++x) {
        float dx = x + 0.5f - light.centre.x;
        // With an outer radius of 32, toIndex is 1, so a pixel 16 away uses entry 256. Corners of
        // the bounding square give 1024 or more and are skipped.
        int index = int((dx * dx + rowPart) * toIndex);
        if (index < kFalloffSteps) row[x] = AddLight(row[x], falloff[index]);
      }
    }
  }
}

Color LightMap::At(int x, int y) const {
  if (uniform_ || x < 0 || y < 0 || x >= width_ || y >= height_) {
    return {std::min(ambient_.r, 1.0f), std::min(ambient_.g, 1.0f), std::min(ambient_.b, 1.0f), 1};
  }
  std::uint32_t p = packed_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
  return {(p & 0xFFu) / 255.0f, ((p >> 8) & 0xFFu) / 255.0f, ((p >> 16) & 0xFFu) / 255.0f, 1};
}

}  // namespace engine
