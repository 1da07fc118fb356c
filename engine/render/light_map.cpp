/*
 * Works out the light falling on each pixel from an even ambient colour and a set of point lights,
 * and multiplies pictures by it. A frame runs Begin, AddPoint for each light, then End, which
 * builds the falloff tables that the row functions read. Light is sampled on every second pixel of
 * every second row and averaged in between. Rows and Apply use a reusable band buffer, while
 * Pixels fills a whole-view buffer whose finished rows are flagged; At computes a single pixel
 * directly, without the tables.
 */
#include "engine/render/light_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, which is 128.
std::uint32_t Byte(float value) {
  return std::uint32_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::uint32_t PackLight(float r, float g, float b) {
  return Byte(r) | (Byte(g) << 8) | (Byte(b) << 16) | 0xFF000000u;
}

/// Per-channel add, saturating at full light; the spare top byte stays full.
inline std::uint32_t AddLight(std::uint32_t a, std::uint32_t b) {
  std::uint32_t rb = (a & 0x00FF00FFu) + (b & 0x00FF00FFu);
  // Each sum has 16 bits of room, so an overflow shows in bit 8. For 200 + 100 = 300 that bit is
  // set, 0x100 - 1 = 0xFF is or-ed in, and the masked result is 255; for 150 only bit 8 is or-ed
  // in, and the mask drops it again.
  rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
  std::uint32_t g = std::min<std::uint32_t>(((a >> 8) & 0xFFu) + ((b >> 8) & 0xFFu), 255);
  return (rb & 0x00FF00FFu) | (g << 8) | 0xFF000000u;
}

/// A pixel's colour channels × its light (255 = unchanged); alpha stays.
inline std::uint32_t Shade(std::uint32_t c, std::uint32_t light) {
  // Adding 1 to the light lets a shift replace a division by 255: light 255 multiplies by 256 /
  // 256, and light 127 turns 200 into 100.
  std::uint32_t r = ((c & 0xFFu) * ((light & 0xFFu) + 1)) >> 8;
  std::uint32_t g = (((c >> 8) & 0xFFu) * (((light >> 8) & 0xFFu) + 1)) >> 8;
  std::uint32_t b = (((c >> 16) & 0xFFu) * (((light >> 16) & 0xFFu) + 1)) >> 8;
  return r | (g << 8) | (b << 16) | (c & 0xFF000000u);
}

/// The mean of two packed lights, channel by channel (rounded down).
inline std::uint32_t Average(std::uint32_t a, std::uint32_t b) {
  // Shared bits plus half of the differing ones, which cannot overflow a channel: 200 and 101 give
  // 64 + 86 = 150. The mask removes the bit that the shift carries in from the neighbouring
  // channel.
  return (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu);
}

float Smooth(float t) {
  return t * t * (3 - 2 * t);
}

float Falloff(float distance, float inner, float outer) {
  // With inner 10 and outer 30, distance 25 gives t = 0.25 and a strength of about 0.16. Equal
  // radii give full strength throughout and avoid a division by zero; callers cut the light off at
  // the outer radius themselves.
  float t = outer > inner ? (outer - distance) / (outer - inner) : 1.0f;
  return Smooth(std::clamp(t, 0.0f, 1.0f));
}

}  // namespace

void LightMap::Begin(int width, int height, Color ambient) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  ambient_ = ambient;
  // The channel order is fixed here for the ambient light and in End for the point lights, so
  // SetBlueFirst has to come before Begin for both to agree.
  ambientPacked_ = blueFirst_ ? PackLight(ambient.b, ambient.g, ambient.r)
                              : PackLight(ambient.r, ambient.g, ambient.b);
  points_.clear();
  // Clearing the flags is what makes last frame's rows in `packed_` stale; the pixels themselves
  // are not erased.
  rowMade_.assign(std::size_t(height_), 0);
}

void LightMap::AddPoint(const PointLight& light) {
  if (light.outerRadius <= 0) return;
  if (light.color.r <= 0 && light.color.g <= 0 && light.color.b <= 0) return;
  // Tests the square around the disc, so a light just beyond a corner of the view may be kept
  // although it reaches no pixel.
  float r = light.outerRadius;
  if (light.centre.x + r < 0 || light.centre.y + r < 0 || light.centre.x - r > width_ ||
      light.centre.y - r > height_) {
    return;
  }
  PointLight kept = light;
  kept.innerRadius = std::clamp(light.innerRadius, 0.0f, light.outerRadius);
  points_.push_back(kept);
}

void LightMap::End() {
  // The tables are indexed by the squared distance, so no square root is taken per pixel.
  if (falloff_.size() < points_.size() * kFalloffSteps) {
    falloff_.resize(points_.size() * kFalloffSteps);
  }
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const PointLight& light = points_[i];
    std::uint32_t* table = falloff_.data() + i * kFalloffSteps;
    for (int step = 0; step < kFalloffSteps; ++step) {
      // Takes the middle of each step of squared distance. Step 256 of 1024 lies at about half the
      // radius, so the outer half gets three quarters of the entries.
      float distance = std::sqrt((step + 0.5f) / kFalloffSteps) * light.outerRadius;
      float f = Falloff(distance, light.innerRadius, light.outerRadius);
      table[step] = blueFirst_ ? PackLight(light.color.b * f, light.color.g * f, light.color.r * f)
                               : PackLight(light.color.r * f, light.color.g * f, light.color.b * f);
    }
  }
}

Color LightMap::uniform() const {
  return {std::min(ambient_.r, 1.0f), std::min(ambient_.g, 1.0f), std::min(ambient_.b, 1.0f), 1};
}

void LightMap::FillCoarseRow(int y, std::uint32_t* row, int first, int last) const {
  first = std::max(first, 0);
  last = std::min(last, CoarseWidth());
  if (first >= last) return;
  std::fill(row + first, row + last, ambientPacked_);
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const PointLight& light = points_[i];
    float outer = light.outerRadius;
    float dy = y + 0.5f - light.centre.y;
    // The square of half the width of the disc on this row; zero or less means the row misses the
    // disc.
    float reach = outer * outer - dy * dy;
    if (reach <= 0) continue;
    // Only the samples of this row within the outer radius; sample k sits on pixel 2k.
    float halfChord = std::sqrt(reach);
    // Solves 2k + 0.5 = x for k. With centre 20.5 and half chord 5 the range is samples 7 to 13,
    // slightly wider than the disc; the index check below drops those outside it.
    int from = std::max(first, int(std::floor((light.centre.x - halfChord - 0.5f) * 0.5f)));
    int to = std::min(last, int(std::ceil((light.centre.x + halfChord - 0.5f) * 0.5f)) + 1);
    float toIndex = kFalloffSteps / (outer * outer);
    const std::uint32_t* table = falloff_.data() + i * kFalloffSteps;
    float rowPart = dy * dy;
    for (int k = from; k < to; ++k) {
      float dx = 2 * k + 0.5f - light.centre.x;
      int index = int((dx * dx + rowPart) * toIndex);
      if (index < kFalloffSteps) row[k] = AddLight(row[k], table[index]);
    }
  }
}

void LightMap::FillRow(int y, std::uint32_t* row, int left, int right) {
  // Pixel 2k is sample k; pixel 2k + 1 the mean of samples k and k + 1 (k again at the end).
  left = std::max(left, 0);
  right = std::min(right, width_);
  if (left >= right) return;
  const int count = CoarseWidth();
  coarse_.resize(std::size_t(count));
  // The last pixel may need the sample after its own. Pixels 3 to 5 use samples 1 to 3, because
  // pixel 5 is the mean of samples 2 and 3.
  const int first = left / 2, last = std::min(count, (right - 1) / 2 + 2);
  FillCoarseRow(y, coarse_.data(), first, last);
  for (int x = left; x < right; ++x) {
    const int k = x / 2;
    if ((x & 1) == 0) {
      row[x] = coarse_[std::size_t(k)];
    } else {
      const std::uint32_t next =
          k + 1 < count ? coarse_[std::size_t(k) + 1] : coarse_[std::size_t(k)];
      row[x] = Average(coarse_[std::size_t(k)], next);
    }
  }
}

// The even rows made reach one past an odd last row, since that row also needs the one below it.
// Rows already flagged are skipped, so overlapping requests in a frame cost little.
void LightMap::MakeRows(int top, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, height_);
  if (top >= bottom || width_ <= 0) return;
  packed_.resize(std::size_t(width_) * std::size_t(height_));
  const std::size_t width = std::size_t(width_);
  auto row = [&](int y) { return packed_.data() + std::size_t(y) * width; };
  // The even rows are worked out; an odd row is the mean of the even rows above and below it
  // (the one above twice at the bottom edge).
  for (int y = std::max(0, top - 1) & ~1; y <= std::min(bottom, height_ - 1); y += 2) {
    if (rowMade_[std::size_t(y)]) continue;
    FillRow(y, row(y));
    rowMade_[std::size_t(y)] = 1;
  }
  for (int y = top | 1; y < bottom; y += 2) {
    if (rowMade_[std::size_t(y)]) continue;
    const std::uint32_t* upper = row(y - 1);
    const std::uint32_t* lower = y + 1 < height_ ? row(y + 1) : upper;
    std::uint32_t* middle = row(y);
    for (std::size_t x = 0; x < width; ++x) middle[x] = Average(upper[x], lower[x]);
    rowMade_[std::size_t(y)] = 1;
  }
}

void LightMap::Apply(Bitmap& frame) {
  // In bands, so that no buffer of the whole view's light is made.
  constexpr int kBand = 64;
  for (int top = 0; top < height_; top += kBand) {
    const int bottom = std::min(height_, top + kBand);
    Apply(frame, Rows(top, bottom), 0, top, width_, bottom);
  }
}

void LightMap::Apply(Bitmap& frame, const std::uint32_t* rows, int left, int top, int right,
                     int bottom) {
  if (frame.width != width_ || frame.height != height_ || !rows) return;
  const int first = top;
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, width_), bottom = std::min(bottom, height_);
  for (int y = top; y < bottom; ++y) {
    // Light rows are a full view width apart even when only some columns were worked out, so `x`
    // indexes both buffers alike.
    const std::uint32_t* light = rows + std::size_t(y - first) * std::size_t(width_);
    std::uint8_t* row = frame.rgba.data() + std::size_t(y) * std::size_t(width_) * 4;
    int x = left;
#ifdef __SSE2__
    // Four pixels at a time, the same arithmetic as Shade in 16-bit lanes (a light's spare top
    // byte is full, so alpha is multiplied by 256 / 256).
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    for (; x + 4 <= right; x += 4) {
      __m128i* at = reinterpret_cast<__m128i*>(row + std::size_t(x) * 4);
      __m128i c = _mm_loadu_si128(at);
      __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(light + x));
      // The largest product, 255 × 256 = 65280, still fits an unsigned 16-bit lane, so the low
      // half of the multiplication is exact.
      __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(c, zero),
                                                   _mm_add_epi16(_mm_unpacklo_epi8(l, zero), one)),
                                   8);
      __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(c, zero),
                                                    _mm_add_epi16(_mm_unpackhi_epi8(l, zero), one)),
                                    8);
      _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    // Finishes the up to three pixels left over, or the whole row where SSE2 is absent.
    for (; x < right; ++x) {
      std::uint32_t c;
      std::memcpy(&c, row + std::size_t(x) * 4, 4);
      c = Shade(c, light[x]);
      std::memcpy(row + std::size_t(x) * 4, &c, 4);
    }
  }
}

const std::uint32_t* LightMap::Rows(int top, int bottom) {
  return Rows(top, bottom, 0, width_);
}

// Columns outside left to right hold leftover values and must not be read. The result lasts until
// the next call of Rows or of the one-argument Apply, which reuse the buffer.
const std::uint32_t* LightMap::Rows(int top, int bottom, int left, int right) {
  top = std::max(top, 0);
  bottom = std::min(bottom, height_);
  left = std::max(left, 0);
  right = std::min(right, width_);
  if (top >= bottom || left >= right) return nullptr;
  const std::size_t width = std::size_t(width_);
  rows_.resize(std::size_t(bottom - top) * width);
  above_.resize(width);
  below_.resize(width);
  // As MakeRows: even rows worked out, an odd row the mean of the even rows beside it.
  int belowRow = -1;
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* out = rows_.data() + std::size_t(y - top) * width;
    if ((y & 1) == 0) {
      // The odd row before this one has already worked this row out as its lower neighbour, so it
      // is copied.
      if (belowRow == y) {
        std::copy(below_.begin() + left, below_.begin() + right, out + left);
      } else {
        FillRow(y, out, left, right);
      }
      continue;
    }
    const std::uint32_t* up = out - width;
    // A band that starts on an odd row does not contain the row above it, so that one is made in a
    // side buffer.
    if (y - 1 < top) {
      FillRow(y - 1, above_.data(), left, right);
      up = above_.data();
    }
    const std::uint32_t* down = up;
    if (y + 1 < height_) {
      FillRow(y + 1, below_.data(), left, right);
      belowRow = y + 1;
      down = below_.data();
    }
    for (int x = left; x < right; ++x) out[x] = Average(up[x], down[x]);
  }
  return rows_.data();
}

const std::uint32_t* LightMap::Pixels() {
  MakeRows(0, height_);
  return packed_.data();
}

// Adds up unclamped light and limits only the total. The result is always in red, green, blue
// order, and can differ slightly from the blended rows.
Color LightMap::At(int x, int y) const {
  Color sum = ambient_;
  for (const PointLight& light : points_) {
    float distance = std::hypot(x + 0.5f - light.centre.x, y + 0.5f - light.centre.y);
    if (distance >= light.outerRadius) continue;
    float f = Falloff(distance, light.innerRadius, light.outerRadius);
    sum.r += light.color.r * f;
    sum.g += light.color.g * f;
    sum.b += light.color.b * f;
  }
  return {std::min(sum.r, 1.0f), std::min(sum.g, 1.0f), std::min(sum.b, 1.0f), 1};
}

}  // namespace engine
