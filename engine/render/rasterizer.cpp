#include "engine/render/rasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Pixels are handled as 32-bit words, two channels at a time where the arithmetic allows
// (red and blue in one word, green and alpha in another), so the inner loops stay short.
constexpr std::uint32_t kLow = 0x00FF00FFu;
constexpr std::uint32_t kHigh = 0xFF00FF00u;

inline std::uint32_t Load(const std::uint8_t* p) {
  std::uint32_t value;
  std::memcpy(&value, p, 4);
  return value;
}

inline void Store(std::uint8_t* p, std::uint32_t value) {
  std::memcpy(p, &value, 4);
}

/// a + (b - a) × w / 256 for every channel, w from 0 to 256.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t iw = 256 - w;
  std::uint32_t rb = (((a & kLow) * iw + (b & kLow) * w) >> 8) & kLow;
  std::uint32_t ag = (((a >> 8) & kLow) * iw + ((b >> 8) & kLow) * w) & kHigh;
  return rb | ag;
}

/// Every channel × s / 256, s from 0 to 256.
inline std::uint32_t Scale(std::uint32_t c, std::uint32_t s) {
  std::uint32_t rb = (((c & kLow) * s) >> 8) & kLow;
  std::uint32_t ag = (((c >> 8) & kLow) * s) & kHigh;
  return rb | ag;
}

/// Channel multipliers; 256 leaves a channel as it is.
struct Mul {
  std::uint32_t r = 256;
  std::uint32_t g = 256;
  std::uint32_t b = 256;
  std::uint32_t a = 256;
  bool identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

inline std::uint32_t ToMul(float value) {
  return std::uint32_t(std::clamp(value, 0.0f, 1.0f) * 256.0f + 0.5f);
}

/// The multipliers that tint a premultiplied picture by a straight colour.
Mul TintOf(Color color) {
  float a = std::clamp(color.a, 0.0f, 1.0f);
  return {ToMul(color.r * a), ToMul(color.g * a), ToMul(color.b * a), ToMul(a)};
}

inline std::uint32_t Unit(std::uint32_t byte) {
  return byte + (byte >> 7);
}

inline Mul Lit(const Mul& m, std::uint32_t light) {
  return {(m.r * Unit(light & 0xFFu)) >> 8, (m.g * Unit((light >> 8) & 0xFFu)) >> 8,
          (m.b * Unit((light >> 16) & 0xFFu)) >> 8, m.a};
}

/// Multiplies the colour channels by a packed light (255 = full light); alpha stays.
inline std::uint32_t ApplyLight(std::uint32_t c, std::uint32_t light) {
  std::uint32_t r = ((c & 0xFFu) * Unit(light & 0xFFu)) >> 8;
  std::uint32_t g = (((c >> 8) & 0xFFu) * Unit((light >> 8) & 0xFFu)) >> 8;
  std::uint32_t b = (((c >> 16) & 0xFFu) * Unit((light >> 16) & 0xFFu)) >> 8;
  return r | (g << 8) | (b << 16) | (c & 0xFF000000u);
}

inline std::uint32_t Modulate(std::uint32_t c, const Mul& m) {
  std::uint32_t r = ((c & 0xFFu) * m.r) >> 8;
  std::uint32_t g = (((c >> 8) & 0xFFu) * m.g) >> 8;
  std::uint32_t b = (((c >> 16) & 0xFFu) * m.b) >> 8;
  std::uint32_t a = ((c >> 24) * m.a) >> 8;
  return r | (g << 8) | (b << 16) | (a << 24);
}

/// Premultiplied `src` over `dst`. No channel can carry into the next: every source channel is
/// at most its alpha.
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
  std::uint32_t a = src >> 24;
  if (a == 255) return src;
  return src + Scale(dst, 256 - a);
}

/// `src` added to `dst`, each channel saturating at 255.
inline std::uint32_t Add(std::uint32_t src, std::uint32_t dst) {
  std::uint32_t rb = (src & kLow) + (dst & kLow);
  std::uint32_t ag = ((src >> 8) & kLow) + ((dst >> 8) & kLow);
  rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
  ag |= 0x01000100u - ((ag >> 8) & 0x00010001u);
  return (rb & kLow) | ((ag & kLow) << 8);
}

template <bool kAdditive>
inline void Blend(std::uint8_t* p, std::uint32_t src) {
  if (src == 0) return;
  Store(p, kAdditive ? Add(src, Load(p)) : Over(src, Load(p)));
}

/// Lerp(Lerp(a, b, wx), Lerp(c, d, wx), wy), the same to the bit: each channel in 16 bits, with
/// SSE2 where the machine has it.
inline std::uint32_t Bilinear(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                              std::uint32_t wx, std::uint32_t wy) {
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const auto pair = [&](std::uint32_t left, std::uint32_t right) {
    return _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(left)), _mm_cvtsi32_si128(int(right))), zero);
  };
  // Low lanes × (256 − w), high lanes × w, then the two halves added and divided by 256.
  const auto blend = [](__m128i lanes, __m128i weights) {
    lanes = _mm_mullo_epi16(lanes, weights);
    return _mm_srli_epi16(_mm_add_epi16(lanes, _mm_srli_si128(lanes, 8)), 8);
  };
  const short x = short(wx), ix = short(256 - wx), y = short(wy), iy = short(256 - wy);
  const __m128i across = _mm_set_epi16(x, x, x, x, ix, ix, ix, ix);
  __m128i top = blend(pair(a, b), across);
  __m128i bottom = blend(pair(c, d), across);
  __m128i both = blend(_mm_unpacklo_epi64(top, bottom), _mm_set_epi16(y, y, y, y, iy, iy, iy, iy));
  return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(both, zero)));
#else
  return Lerp(Lerp(a, b, wx), Lerp(c, d, wx), wy);
#endif
}

/// Four source pixels blended onto the four framebuffer pixels at `p`, with exactly the results
/// of Blend on each. SSE2 does the four at once where the machine has it (not in the browser
/// build).
template <bool kAdditive>
inline void Blend4(std::uint8_t* p, const std::uint32_t (&src)[4]) {
  if ((src[0] | src[1] | src[2] | src[3]) == 0) return;
#ifdef __SSE2__
  const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  if constexpr (kAdditive) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_adds_epu8(s, d));
  } else {
    if ((src[0] & src[1] & src[2] & src[3]) >> 24 == 255) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), s);
      return;
    }
    // Per channel, in 16 bits: src + dst × (256 − src alpha) / 256.
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    auto half = [&](__m128i src16, __m128i dst16) {
      __m128i alpha = _mm_shufflelo_epi16(src16, _MM_SHUFFLE(3, 3, 3, 3));
      alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
      __m128i scaled = _mm_srli_epi16(_mm_mullo_epi16(dst16, _mm_sub_epi16(full, alpha)), 8);
      return _mm_add_epi16(src16, scaled);
    };
    __m128i low = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    __m128i high = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
  }
#else
  for (int i = 0; i < 4; ++i) Blend<kAdditive>(p + i * 4, src[i]);
#endif
}

#ifdef __SSE2__
/// Two pixels in 16-bit lanes, red first.
inline __m128i Widen2(std::uint32_t first, std::uint32_t second) {
  return _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(first)), _mm_cvtsi32_si128(int(second))),
      _mm_setzero_si128());
}

/// Each pixel's weight in its four lanes.
inline __m128i Weights2(std::uint32_t first, std::uint32_t second) {
  const short a = short(first), b = short(second);
  return _mm_set_epi16(b, b, b, b, a, a, a, a);
}

/// a + (b - a) × w / 256 in every lane, exactly as Lerp: (a × (256 − w) + b × w) / 256.
inline __m128i Lerp16(__m128i a, __m128i b, __m128i w) {
  const __m128i full = _mm_set1_epi16(256);
  return _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(full, w)), _mm_mullo_epi16(b, w)), 8);
}
#endif

/// Narrows [lo, hi) to the pixels x whose value start + step × x lies in [0, 1).
void Narrow(double start, double step, int& lo, int& hi) {
  if (step == 0) {
    if (start < 0 || start >= 1) hi = lo;
    return;
  }
  auto whole = [](double value) { return int(std::clamp(value, -1e9, 1e9)); };
  double zero = -start / step;
  double one = (1 - start) / step;
  if (step > 0) {
    lo = std::max(lo, whole(std::ceil(zero)));
    hi = std::min(hi, whole(std::ceil(one)));
  } else {
    lo = std::max(lo, whole(std::floor(one)) + 1);
    hi = std::min(hi, whole(std::floor(zero)) + 1);
  }
}

/// One row of a parallelogram: where it starts, how many pixels, and where the texture is there.
struct Span {
  std::uint8_t* dst;
  const std::uint32_t* light;
  int count;
  const Texture::Level* level;
  std::int32_t fx, fy, dfx, dfy;  // texel position, 16.16 fixed point
  Mul tint;
  std::uint32_t color;  // the premultiplied colour of a filled span
};

/// Blends `count` pixels from `dst` on, the source of pixel i being `sample(i)`, called once
/// for each pixel in order; four at a time.
template <bool kAdditive, class Sample>
inline void BlendRow(std::uint8_t* dst, int count, Sample&& sample) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const std::uint32_t four[4] = {sample(i), sample(i + 1), sample(i + 2), sample(i + 3)};
    Blend4<kAdditive>(dst + std::size_t(i) * 4, four);
  }
  for (; i < count; ++i) Blend<kAdditive>(dst + std::size_t(i) * 4, sample(i));
}

/// The four texels around each sample of a span, in order: the sample point (16.16 fixed point)
/// is clamped into the level and then steps on by the span's step.
class TexelWalk {
 public:
  struct Footprint {
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
    /// The point's place between them across and down, 0 to 255.
    std::uint32_t across, down;
    /// Clear texels all round are common (the corners and insides of shapes): nothing to blend.
    bool clear() const { return (topLeft | topRight | bottomLeft | bottomRight) == 0; }
    std::uint32_t Sample() const {
      return Bilinear(topLeft, topRight, bottomLeft, bottomRight, across, down);
    }
  };

  TexelWalk(const Texture::Level& level, const Span& s)
      : texels_(level.texels.data()),
        width_(level.width),
        maxX_((level.width - 1) << 16),
        maxY_((level.height - 1) << 16),
        fx_(s.fx),
        fy_(s.fy),
        dfx_(s.dfx),
        dfy_(s.dfy) {}

  Footprint Next() {
    std::int32_t sx = std::clamp(fx_, 0, maxX_);
    std::int32_t sy = std::clamp(fy_, 0, maxY_);
    fx_ += dfx_;
    fy_ += dfy_;
    int ix = sx >> 16;
    const std::uint32_t* row0 = texels_ + std::size_t(sy >> 16) * std::size_t(width_);
    const std::uint32_t* row1 = sy < maxY_ ? row0 + width_ : row0;
    int ix1 = sx < maxX_ ? ix + 1 : ix;
    return {row0[ix],
            row0[ix1],
            row1[ix],
            row1[ix1],
            (std::uint32_t(sx) >> 8) & 0xFFu,
            (std::uint32_t(sy) >> 8) & 0xFFu};
  }

 private:
  const std::uint32_t* texels_;
  int width_;
  std::int32_t maxX_, maxY_;
  std::int32_t fx_, fy_;
  std::int32_t dfx_, dfy_;
};

template <bool kLit, bool kAdditive, bool kModulate>
void TexturedSpan(const Span& s) {
  TexelWalk walk(*s.level, s);
#ifdef __SSE2__
  if constexpr (!kLit) {
    // Four pixels at a time: the texels found one by one, the sums two pixels to a register,
    // each lane as Bilinear and Modulate work it out.
    const __m128i tint =
        _mm_set_epi16(short(s.tint.a), short(s.tint.b), short(s.tint.g), short(s.tint.r),
                      short(s.tint.a), short(s.tint.b), short(s.tint.g), short(s.tint.r));
    int i = 0;
    for (; i + 4 <= s.count; i += 4) {
      TexelWalk::Footprint f[4];
      bool clear = true;
      for (int k = 0; k < 4; ++k) {
        f[k] = walk.Next();
        clear = clear && f[k].clear();
      }
      if (clear) continue;
      __m128i pair[2];
      for (int h = 0; h < 2; ++h) {
        const TexelWalk::Footprint& l = f[h * 2];
        const TexelWalk::Footprint& r = f[h * 2 + 1];
        const __m128i across = Weights2(l.across, r.across);
        __m128i top = Lerp16(Widen2(l.topLeft, r.topLeft), Widen2(l.topRight, r.topRight), across);
        __m128i bottom = Lerp16(Widen2(l.bottomLeft, r.bottomLeft),
                                Widen2(l.bottomRight, r.bottomRight), across);
        pair[h] = Lerp16(top, bottom, Weights2(l.down, r.down));
        if constexpr (kModulate) pair[h] = _mm_srli_epi16(_mm_mullo_epi16(pair[h], tint), 8);
      }
      alignas(16) std::uint32_t four[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(four), _mm_packus_epi16(pair[0], pair[1]));
      Blend4<kAdditive>(s.dst + std::size_t(i) * 4, four);
    }
    for (; i < s.count; ++i) {
      TexelWalk::Footprint f = walk.Next();
      if (f.clear()) continue;
      std::uint32_t color = f.Sample();
      if constexpr (kModulate) color = Modulate(color, s.tint);
      Blend<kAdditive>(s.dst + std::size_t(i) * 4, color);
    }
    return;
  }
#endif
  auto sample = [&](int i) {
    (void)i;  // the light's index, when lit
    TexelWalk::Footprint f = walk.Next();
    if (f.clear()) return std::uint32_t(0);
    std::uint32_t c = f.Sample();
    if (c == 0) return c;
    if constexpr (kLit) {
      c = Modulate(c, Lit(s.tint, s.light[i]));
    } else if constexpr (kModulate) {
      c = Modulate(c, s.tint);
    }
    return c;
  };
  BlendRow<kAdditive>(s.dst, s.count, sample);
}

/// A row of a picture drawn without rotation: the two texel rows it falls between are blended
/// and tinted once into `row`, so each pixel only blends two neighbours across.
template <bool kLit, bool kAdditive>
void RowSpan(const Span& s, const std::uint32_t* row, int width) {
  const std::int32_t maxX = (width - 1) << 16;
  std::int32_t fx = s.fx;
#ifdef __SSE2__
  if constexpr (!kLit) {
    // Four pixels at a time, each lane as Lerp works it out (which gives a texel back as it is
    // where its neighbour is the same).
    int i = 0;
    for (; i + 4 <= s.count; i += 4) {
      std::uint32_t a[4], b[4], w[4];
      for (int k = 0; k < 4; ++k) {
        std::int32_t sx = std::clamp(fx, 0, maxX);
        fx += s.dfx;
        int ix = sx >> 16;
        a[k] = row[ix];
        b[k] = row[sx < maxX ? ix + 1 : ix];
        w[k] = (std::uint32_t(sx) >> 8) & 0xFFu;
      }
      if ((a[0] | a[1] | a[2] | a[3] | b[0] | b[1] | b[2] | b[3]) == 0) continue;
      alignas(16) std::uint32_t four[4];
      _mm_store_si128(
          reinterpret_cast<__m128i*>(four),
          _mm_packus_epi16(Lerp16(Widen2(a[0], a[1]), Widen2(b[0], b[1]), Weights2(w[0], w[1])),
                           Lerp16(Widen2(a[2], a[3]), Widen2(b[2], b[3]), Weights2(w[2], w[3]))));
      Blend4<kAdditive>(s.dst + std::size_t(i) * 4, four);
    }
    for (; i < s.count; ++i) {
      std::int32_t sx = std::clamp(fx, 0, maxX);
      fx += s.dfx;
      int ix = sx >> 16;
      int ix1 = sx < maxX ? ix + 1 : ix;
      std::uint32_t c = row[ix];
      if (row[ix1] != c) c = Lerp(c, row[ix1], (std::uint32_t(sx) >> 8) & 0xFFu);
      Blend<kAdditive>(s.dst + std::size_t(i) * 4, c);
    }
    return;
  }
#endif
  auto sample = [&](int i) {
    std::int32_t sx = std::clamp(fx, 0, maxX);
    fx += s.dfx;
    int ix = sx >> 16;
    int ix1 = sx < maxX ? ix + 1 : ix;
    std::uint32_t c = row[ix];
    if (row[ix1] != c) c = Lerp(c, row[ix1], (std::uint32_t(sx) >> 8) & 0xFFu);
    (void)i;  // the light's index, when lit
    if constexpr (kLit) {
      if (c != 0) c = ApplyLight(c, s.light[i]);
    }
    return c;
  };
  BlendRow<kAdditive>(s.dst, s.count, sample);
}

template <bool kLit, bool kAdditive>
void FilledSpan(const Span& s) {
  std::uint32_t c = s.color;
  if constexpr (!kLit && !kAdditive) {
    if ((c >> 24) == 255) {
      for (int i = 0; i < s.count; ++i) Store(s.dst + std::size_t(i) * 4, c);
      return;
    }
  }
  auto sample = [&](int i) {
    if constexpr (kLit) {
      return Modulate(0xFFFFFFFFu, Lit(s.tint, s.light[i]));
    } else {
      (void)i;
      return c;
    }
  };
  BlendRow<kAdditive>(s.dst, s.count, sample);
}

using SpanFunction = void (*)(const Span&);
using RowFunction = void (*)(const Span&, const std::uint32_t*, int);

RowFunction ChooseRow(bool lit, bool additive) {
  if (lit) return additive ? RowSpan<true, true> : RowSpan<true, false>;
  return additive ? RowSpan<false, true> : RowSpan<false, false>;
}

SpanFunction ChooseSpan(bool textured, bool lit, bool additive, bool modulate) {
  if (!textured) {
    if (lit) return additive ? FilledSpan<true, true> : FilledSpan<true, false>;
    return additive ? FilledSpan<false, true> : FilledSpan<false, false>;
  }
  if (lit) return additive ? TexturedSpan<true, true, true> : TexturedSpan<true, false, true>;
  if (modulate) {
    return additive ? TexturedSpan<false, true, true> : TexturedSpan<false, false, true>;
  }
  return additive ? TexturedSpan<false, true, false> : TexturedSpan<false, false, false>;
}

/// The level whose texels come closest to one per drawn pixel without going below.
const Texture::Level& ChooseLevel(const Texture& texture, Vec2 axisU, Vec2 axisV) {
  const Texture::Level& base = texture.levels.front();
  float lengthU = std::max(axisU.Length(), 1e-6f);
  float lengthV = std::max(axisV.Length(), 1e-6f);
  float density = std::max(base.width / lengthU, base.height / lengthV);
  std::size_t index = 0;
  while (density >= 2.0f && index + 1 < texture.levels.size()) {
    density *= 0.5f;
    ++index;
  }
  return texture.levels[index];
}

/// A parallelogram set up for drawing: where its rows run, how (u, v) (the fractions across
/// the picture) change along a row, and the span function that fills a row.
struct QuadSetUp {
  double ox = 0, oy = 0, ax = 0, ay = 0, bx = 0, by = 0, det = 0;
  double dudx = 0, dvdx = 0;        // change of u and v from one pixel to the next along a row
  double texelsU = 0, texelsV = 0;  // 16.16 texels across the level
  int y0 = 0, y1 = 0;               // rows drawn, top included, bottom not
  Span span{};
  SpanFunction draw = nullptr;
  const Texture::Level* level = nullptr;  // null: filled with a plain colour
  bool lit = false;
  bool rows = false;  // unrotated: one texture row all along a framebuffer row
  bool tinted = false;
  bool additive = false;
};

/// Sets `q` up for drawing `quad` into `target` within `area`; false when nothing is drawn.
bool SetUpQuad(const PixelTarget& target, const Rasterizer::Clip& area, const QuadDraw& quad,
               QuadSetUp& q) {
  if (target.empty() || quad.color.a <= 0) return false;
  if (quad.texture && quad.texture->empty()) return false;
  q.ox = quad.origin.x, q.oy = quad.origin.y;
  q.ax = quad.axisU.x, q.ay = quad.axisU.y;
  q.bx = quad.axisV.x, q.by = quad.axisV.y;
  q.det = q.ax * q.by - q.ay * q.bx;
  if (std::fabs(q.det) < 1e-9) return false;

  double top = std::min({q.oy, q.oy + q.ay, q.oy + q.by, q.oy + q.ay + q.by});
  double bottom = std::max({q.oy, q.oy + q.ay, q.oy + q.by, q.oy + q.ay + q.by});
  q.y0 = std::max(area.top, int(std::floor(std::max(top, -1e9))));
  q.y1 = std::min(area.bottom, int(std::ceil(std::min(bottom, 1e9))));
  if (q.y0 >= q.y1) return false;

  q.dudx = q.by / q.det;
  q.dvdx = -q.ay / q.det;
  q.span.tint = TintOf(quad.color);
  q.lit = quad.light != nullptr;
  q.additive = quad.blend == BlendMode::kAdditive;
  q.tinted = !q.span.tint.identity();
  if (quad.texture) {
    q.level = &ChooseLevel(*quad.texture, quad.axisU, quad.axisV);
    // A plain-coloured picture is a filled shape of its colour (lit ones keep the texture path,
    // whose rounding of light differs).
    if (q.level->solid && !q.lit) {
      q.span.color = Modulate(q.level->texels[0], q.span.tint);
      q.level = nullptr;
    } else {
      q.texelsU = q.level->width * 65536.0;
      q.texelsV = q.level->height * 65536.0;
    }
  } else {
    q.span.color = Modulate(0xFFFFFFFFu, q.span.tint);
  }
  q.draw = ChooseSpan(q.level != nullptr, q.lit, q.additive, q.tinted);
  q.span.level = q.level;
  q.span.dfx = std::int32_t(std::lround(q.dudx * q.texelsU));
  q.span.dfy = std::int32_t(std::lround(q.dvdx * q.texelsV));
  q.rows = q.level && q.ay == 0;
  return true;
}

/// u (the fraction across the picture) at pixel 0 of row `y`.
inline double RowU(const QuadSetUp& q, int y) {
  const double py = y + 0.5 - q.oy;
  const double px = 0.5 - q.ox;
  return (px * q.by - py * q.bx) / q.det;
}

/// v (the fraction down the picture) at pixel 0 of row `y`.
inline double RowV(const QuadSetUp& q, int y) {
  const double py = y + 0.5 - q.oy;
  const double px = 0.5 - q.ox;
  return (py * q.ax - px * q.ay) / q.det;
}

/// The pixels [lo, hi) of row `y` inside the parallelogram and `area`, and (u, v) at the
/// row's pixel 0; false when there are none.
bool RowSpanOf(const QuadSetUp& q, const Rasterizer::Clip& area, int y, int& lo, int& hi,
               double& u0, double& v0) {
  u0 = RowU(q, y);
  v0 = RowV(q, y);
  lo = area.left, hi = area.right;
  Narrow(u0, q.dudx, lo, hi);
  Narrow(v0, q.dvdx, lo, hi);
  return lo < hi;
}

/// The 16.16 texel row an upright picture's row span reads, clamped to the level.
inline std::int32_t TexelRowOf(const QuadSetUp& q, const Span& span) {
  return std::clamp(span.fy, 0, (q.level->height - 1) << 16);
}

/// Fills texels [first, last] of `row` as a row span of an upright picture at texel row `sy`
/// reads them: the two texel rows it falls between, blended, and tinted.
void PrepareTextureRow(const QuadSetUp& q, const Span& span, std::int32_t sy, int first, int last,
                       std::uint32_t* row) {
  const Texture::Level& level = *q.level;
  const std::int32_t maxY = (level.height - 1) << 16;
  const std::uint32_t* row0 = level.texels.data() + std::size_t(sy >> 16) * level.width;
  const std::uint32_t* row1 = sy < maxY ? row0 + level.width : row0;
  std::uint32_t wy = (std::uint32_t(sy) >> 8) & 0xFFu;
  for (int x = first; x <= last; ++x) {
    std::uint32_t c = row0[x] == row1[x] ? row0[x] : Lerp(row0[x], row1[x], wy);
    row[std::size_t(x)] = q.tinted ? Modulate(c, span.tint) : c;
  }
}

/// Widest level whose prepared rows are kept for other pictures; wider ones prepare only the
/// texels a row reaches.
constexpr int kSharedRowWidth = 256;

/// The texels a row span of an upright picture reads, blended and tinted: shared through `rows`
/// for narrow levels, made in `scratch` for wide ones.
const std::uint32_t* TextureRow(const QuadSetUp& q, const Span& span, Rasterizer::RowCache& rows,
                                std::vector<std::uint32_t>& scratch) {
  const Texture::Level& level = *q.level;
  const std::int32_t sy = TexelRowOf(q, span);
  if (level.width <= kSharedRowWidth) {
    Rasterizer::RowCache::Key key{&level, sy, {span.tint.r, span.tint.g, span.tint.b, span.tint.a}};
    const std::uint32_t* shared = rows.Get(key, level.width, [&](std::uint32_t* row) {
      PrepareTextureRow(q, span, sy, 0, level.width - 1, row);
    });
    if (shared) return shared;
  }
  // Only the texels this row reaches.
  const std::int32_t maxX = (level.width - 1) << 16;
  std::int32_t lastFx = span.fx + span.dfx * (span.count - 1);
  int first = std::clamp(std::min(span.fx, lastFx), 0, maxX) >> 16;
  int last = std::min(level.width - 1, (std::clamp(std::max(span.fx, lastFx), 0, maxX) >> 16) + 1);
  if (int(scratch.size()) < level.width) scratch.resize(std::size_t(level.width));
  PrepareTextureRow(q, span, sy, first, last, scratch.data());
  return scratch.data();
}

inline float EdgeValue(Vec2 a, Vec2 b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

}  // namespace

std::uint32_t Rasterizer::Pack(Color color) {
  auto byte = [](float value) {
    return std::uint32_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return byte(color.r) | (byte(color.g) << 8) | (byte(color.b) << 16) | (0xFFu << 24);
}

Color Rasterizer::InOrder(Color color) const {
  if (target_.blueFirst) std::swap(color.r, color.b);
  return color;
}

void Rasterizer::Clear(Color color) {
  if (target_.empty()) return;
  std::uint32_t pixel = Pack(InOrder(color));
  for (int y = 0; y < target_.height; ++y) {
    std::uint8_t* row = target_.row(y);
    for (int x = 0; x < target_.width; ++x) Store(row + std::size_t(x) * 4, pixel);
  }
}

void Rasterizer::Fill(Color color) {
  if (target_.empty()) return;
  std::uint32_t pixel = Pack(InOrder(color));
  const Clip area = clip();
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint8_t* row = target_.row(y);
    for (int x = area.left; x < area.right; ++x) Store(row + std::size_t(x) * 4, pixel);
  }
}

void Rasterizer::SetClip(int left, int top, int right, int bottom) {
  clipped_ = true;
  clip_ = {left, top, right, bottom};
}

void Rasterizer::ResetClip() {
  clipped_ = false;
}

Rasterizer::Clip Rasterizer::clip() const {
  Clip whole{0, 0, target_.width, target_.height};
  if (!clipped_) return whole;
  return {std::max(whole.left, clip_.left), std::max(whole.top, clip_.top),
          std::min(whole.right, clip_.right), std::min(whole.bottom, clip_.bottom)};
}

bool Rasterizer::Command::operator==(const Command& other) const {
  const auto sameColor = [](Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  const auto& a = quad;
  const auto& b = other.quad;
  return kind == other.kind && a.texture == b.texture && a.origin.x == b.origin.x &&
         a.origin.y == b.origin.y && a.axisU.x == b.axisU.x && a.axisU.y == b.axisU.y &&
         a.axisV.x == b.axisV.x && a.axisV.y == b.axisV.y && sameColor(a.color, b.color) &&
         a.blend == b.blend && a.light == b.light && a.lightTop == b.lightTop &&
         mask == other.mask && width == other.width && height == other.height &&
         stride == other.stride && left == other.left && top == other.top &&
         sameColor(color, other.color) && clip.left == other.clip.left &&
         clip.top == other.clip.top && clip.right == other.clip.right &&
         clip.bottom == other.clip.bottom;
}

void Rasterizer::Replay(const Command& command, const Clip& within) {
  const bool wasClipped = clipped_;
  const Clip was = clip_;
  SetClip(std::max(command.clip.left, within.left), std::max(command.clip.top, within.top),
          std::min(command.clip.right, within.right), std::min(command.clip.bottom, within.bottom));
  std::vector<Command>* recording = recording_;
  recording_ = nullptr;
  if (command.kind == Command::Kind::kQuad) {
    DrawQuad(command.quad);
  } else {
    DrawMask(command.mask, command.width, command.height, command.stride, command.left, command.top,
             command.color);
  }
  recording_ = recording;
  clipped_ = wasClipped;
  clip_ = was;
}

void Rasterizer::DrawQuad(const QuadDraw& quad) {
  if (recording_) {
    Command command;
    command.quad = quad;
    command.clip = clip();
    recording_->push_back(command);
    return;
  }
  QuadSetUp q;
  const Clip area = clip();
  if (target_.blueFirst) {
    QuadDraw swapped = quad;
    swapped.color = InOrder(quad.color);
    if (!SetUpQuad(target_, area, swapped, q)) return;
  } else if (!SetUpQuad(target_, area, quad, q)) {
    return;
  }
  const RowFunction drawRow = ChooseRow(q.lit, q.additive);
  Span span = q.span;
  // An upright picture covers the same columns, from the same texel, on every row: they are
  // worked out once, by the same formulas, and each row only finds where it is in the picture.
  // Where a row starts in the texture is worked out for the whole target and then moved to the
  // clip's edge, so that a clip changes no pixel it keeps.
  const bool upright = q.ay == 0 && q.bx == 0;
  const Clip whole{0, 0, target_.width, target_.height};
  int columnsLo = whole.left, columnsHi = whole.right;
  const double columnsU0 = RowU(q, q.y0);
  std::int32_t columnsFx = 0;
  if (upright) {
    Narrow(columnsU0, q.dudx, columnsLo, columnsHi);
    if (q.level) {
      columnsFx = std::int32_t(std::lround((columnsU0 + q.dudx * columnsLo) * q.texelsU - 32768.0));
    }
    const int clippedLo = std::max(columnsLo, area.left);
    columnsFx += std::int32_t(std::int64_t(clippedLo - columnsLo) * span.dfx);
    columnsLo = clippedLo;
    columnsHi = std::min(columnsHi, area.right);
    if (columnsLo >= columnsHi) return;
  }
  for (int y = q.y0; y < q.y1; ++y) {
    int lo = 0, hi = 0;
    double u0 = 0, v0 = 0;
    if (upright) {
      v0 = RowV(q, y);
      if (v0 < 0 || v0 >= 1) continue;
      lo = columnsLo, hi = columnsHi;
      span.fx = columnsFx;
      if (q.level) span.fy = std::int32_t(std::lround(v0 * q.texelsV - 32768.0));
    } else {
      if (!RowSpanOf(q, whole, y, lo, hi, u0, v0)) continue;
      if (q.level) {
        span.fx = std::int32_t(std::lround((u0 + q.dudx * lo) * q.texelsU - 32768.0));
        span.fy = std::int32_t(std::lround((v0 + q.dvdx * lo) * q.texelsV - 32768.0));
      }
      const int clippedLo = std::max(lo, area.left);
      span.fx += std::int32_t(std::int64_t(clippedLo - lo) * span.dfx);
      span.fy += std::int32_t(std::int64_t(clippedLo - lo) * span.dfy);
      lo = clippedLo;
      hi = std::min(hi, area.right);
      if (lo >= hi) continue;
    }
    span.dst = target_.row(y) + std::size_t(lo) * 4;
    span.light = q.lit ? quad.light + std::size_t(y - quad.lightTop) * std::size_t(target_.width) +
                             std::size_t(lo)
                       : nullptr;
    span.count = hi - lo;
    if (!q.rows) {
      q.draw(span);
      continue;
    }
    drawRow(span, TextureRow(q, span, rows_, row_), q.level->width);
  }
}

bool Rasterizer::RowCache::Key::operator==(const Key& other) const {
  return level == other.level && y == other.y && tint[0] == other.tint[0] &&
         tint[1] == other.tint[1] && tint[2] == other.tint[2] && tint[3] == other.tint[3];
}

void Rasterizer::RowCache::Clear() {
  // Slots of an earlier frame count as free.
  ++frame_;
  used_ = 0;
  rows_ = 0;
}

Rasterizer::RowCache::Slot* Rasterizer::RowCache::Find(const Key& key) {
  if (slots_.empty()) slots_.resize(kSlots);
  std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(key.level));
  for (std::uint32_t part :
       {std::uint32_t(key.y), key.tint[0], key.tint[1], key.tint[2], key.tint[3]}) {
    h = (h ^ part) * 0x100000001B3ull;
  }
  // Mixed down, so that the low bits that pick the slot depend on every part.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  // Open addressing; the table is never more than half full.
  for (std::size_t probe = 0; probe < kSlots; ++probe) {
    Slot& slot = slots_[(h + probe) & (kSlots - 1)];
    if (slot.frame != frame_ || slot.key == key) return &slot;
  }
  return nullptr;
}

bool Rasterizer::FillsTarget(const QuadDraw& quad) const {
  if (clipped_ || quad.light || quad.blend != BlendMode::kAlpha) return false;
  QuadSetUp q;
  const Clip area = clip();
  if (!SetUpQuad(target_, area, quad, q) || q.level || (q.span.color >> 24) != 255) return false;
  if (q.ay != 0 || q.bx != 0 || q.y0 > 0 || q.y1 < target_.height) return false;
  // Every row covers every pixel centre.
  for (int y : {0, target_.height - 1}) {
    int lo = 0, hi = 0;
    double u0 = 0, v0 = 0;
    if (!RowSpanOf(q, area, y, lo, hi, u0, v0) || lo > 0 || hi < target_.width) return false;
  }
  return true;
}

void Rasterizer::DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, BlendMode blend,
                              const std::uint32_t* light, int lightTop) {
  if (target_.empty()) return;
  const Vertex* v[3] = {&a, &b, &c};
  float area = EdgeValue(a.position, b.position, c.position.x, c.position.y);
  if (std::fabs(area) < 1e-6f) return;
  if (area < 0) {
    std::swap(v[1], v[2]);
    area = -area;
  }
  float minX = std::min({a.position.x, b.position.x, c.position.x});
  float maxX = std::max({a.position.x, b.position.x, c.position.x});
  float minY = std::min({a.position.y, b.position.y, c.position.y});
  float maxY = std::max({a.position.y, b.position.y, c.position.y});
  const Clip bounds = clip();
  int x0 = std::max(bounds.left, int(std::floor(std::max(minX, -1e9f))));
  int x1 = std::min(bounds.right, int(std::ceil(std::min(maxX, 1e9f))));
  int y0 = std::max(bounds.top, int(std::floor(std::max(minY, -1e9f))));
  int y1 = std::min(bounds.bottom, int(std::ceil(std::min(maxY, 1e9f))));

  // Of two triangles sharing an edge, only one owns the pixel centres on it.
  bool owns[3];
  for (int i = 0; i < 3; ++i) {
    Vec2 from = v[(i + 1) % 3]->position;
    Vec2 to = v[(i + 2) % 3]->position;
    float dx = to.x - from.x, dy = to.y - from.y;
    owns[i] = dy > 0 || (dy == 0 && dx < 0);
  }
  const bool additive = blend == BlendMode::kAdditive;
  for (int y = y0; y < y1; ++y) {
    float py = y + 0.5f;
    for (int x = x0; x < x1; ++x) {
      float px = x + 0.5f;
      float w[3];
      bool inside = true;
      for (int i = 0; i < 3 && inside; ++i) {
        w[i] = EdgeValue(v[(i + 1) % 3]->position, v[(i + 2) % 3]->position, px, py);
        inside = w[i] > 0 || (w[i] == 0 && owns[i]);
      }
      if (!inside) continue;
      Color color{0, 0, 0, 0};
      for (int i = 0; i < 3; ++i) {
        float weight = w[i] / area;
        color.r += v[i]->color.r * weight;
        color.g += v[i]->color.g * weight;
        color.b += v[i]->color.b * weight;
        color.a += v[i]->color.a * weight;
      }
      Mul tint = TintOf(InOrder(color));
      if (light) {
        tint = Lit(tint,
                   light[std::size_t(y - lightTop) * std::size_t(target_.width) + std::size_t(x)]);
      }
      std::uint32_t pixel = Modulate(0xFFFFFFFFu, tint);
      std::uint8_t* p = target_.row(y) + std::size_t(x) * 4;
      if (additive) {
        Blend<true>(p, pixel);
      } else {
        Blend<false>(p, pixel);
      }
    }
  }
}

void Rasterizer::DrawMask(const std::uint8_t* mask, int width, int height, int stride, int left,
                          int top, Color color) {
  if (!mask || target_.empty() || color.a <= 0) return;
  if (recording_) {
    Command command;
    command.kind = Command::Kind::kMask;
    command.mask = mask;
    command.width = width, command.height = height, command.stride = stride;
    command.left = left, command.top = top;
    command.color = color;
    command.clip = clip();
    recording_->push_back(command);
    return;
  }
  std::uint32_t full = Modulate(0xFFFFFFFFu, TintOf(InOrder(color)));
  const Clip area = clip();
  int x0 = std::max(area.left, left), x1 = std::min(area.right, left + width);
  int y0 = std::max(area.top, top), y1 = std::min(area.bottom, top + height);
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = mask + std::size_t(y - top) * std::size_t(stride);
    std::uint8_t* dst = target_.row(y);
    for (int x = x0; x < x1; ++x) {
      std::uint32_t coverage = row[x - left];
      if (coverage == 0) continue;
      Blend<false>(dst + std::size_t(x) * 4, Scale(full, Unit(coverage)));
    }
  }
}

}  // namespace engine
