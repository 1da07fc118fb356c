#pragma once

// A small painting toolkit for the game's sprites, which are drawn by code at start-up.
//
// Shapes are signed distance functions: a callable `float(Vec2 p)` giving the distance in pixels
// from the pixel-space point `p` to the shape's edge, negative inside. Filling a shape turns that
// distance into coverage over about one pixel, which gives smooth anti-aliased edges at any size
// without supersampling; a wider feather gives soft blobs and shadows. Pixel space has its
// origin at the top-left corner of the picture, y growing downward, and pixel (x, y) is sampled
// at its centre (x + 0.5, y + 0.5).
//
// Colours are straight (not premultiplied) `Color`s while shading; a `Layer` keeps premultiplied
// pixels so that painting one shape over another is a plain "over" blend.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/bitmap.hpp"
#include "engine/core/math.hpp"
#include "engine/core/sprite.hpp"

namespace engine::art {

/// Premultiplied RGBA pixels being painted, with components from 0 to 1.
struct Layer {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;

  Layer(int w, int h)
      : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), Color{0, 0, 0, 0}) {}
  Color& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  const Color& at(int x, int y) const {
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
  /// The centre of the picture, in pixels.
  Vec2 centre() const { return {width * 0.5f, height * 0.5f}; }
};

// ---- Scalar and colour helpers -------------------------------------------------------------

inline float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}
inline float Smoothstep(float edge0, float edge1, float v) {
  float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}
inline float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
/// A repeatable pseudo-random value in [0, 1) for the integer point (x, y), for grain and noise.
inline float Hash(int x, int y) {
  unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}
inline Vec2 Rotate(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// A colour from 8-bit components.
inline Color Rgb(int r, int g, int b, int a = 255) {
  return Color::FromBytes(r, g, b, a);
}
/// Blends two straight colours, alpha included.
inline Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
/// Moves a colour toward white (`amount` > 0) or black (`amount` < 0), keeping its alpha.
inline Color Lighten(Color c, float amount) {
  Color target = amount >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
  return Mix(c, target, Clamp01(std::abs(amount)));
}

// ---- Signed distances, in pixels -----------------------------------------------------------

inline float CircleSdf(Vec2 p, Vec2 centre, float radius) {
  return (p - centre).Length() - radius;
}
/// A box centred on `centre` with half extents `half` and corner radius `radius`.
inline float RoundedBoxSdf(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  float qx = std::abs(p.x - centre.x) - half.x + radius;
  float qy = std::abs(p.y - centre.y) - half.y + radius;
  float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
/// Distance to the segment from `a` to `b` (never negative).
inline float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = Dot(ba, ba);
  float t = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
  return (pa - ba * t).Length();
}
/// A stadium: the segment from `a` to `b` thickened by `radius`.
inline float CapsuleSdf(Vec2 p, Vec2 a, Vec2 b, float radius) {
  return SegmentDistance(p, a, b) - radius;
}
/// An axis-aligned ellipse; exact on the axes and close elsewhere, good for shading and edges.
float EllipseSdf(Vec2 p, Vec2 centre, Vec2 radii);
/// A closed polygon with its `count` corners in order (either winding); no corners is nowhere.
float PolygonSdf(Vec2 p, const Vec2* corners, std::size_t count);
inline float PolygonSdf(Vec2 p, const std::vector<Vec2>& corners) {
  return PolygonSdf(p, corners.data(), corners.size());
}
inline float PolygonSdf(Vec2 p, std::initializer_list<Vec2> corners) {
  return PolygonSdf(p, corners.begin(), corners.size());
}

inline float Union(float a, float b) {
  return std::min(a, b);
}
inline float Subtract(float a, float b) {
  return std::max(a, -b);
}
inline float Intersect(float a, float b) {
  return std::max(a, b);
}
/// A band of half width `halfWidth` along the edge of a shape.
inline float Outline(float d, float halfWidth) {
  return std::abs(d) - halfWidth;
}
/// A union that blends the two shapes with a fillet of about `k` pixels.
inline float SmoothUnion(float a, float b, float k) {
  float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return Mix(b, a, h) - k * h * (1 - h);
}

/// The corners of a star with `points` tips, the first tip straight up from `centre`.
std::vector<Vec2> StarCorners(Vec2 centre, float outerRadius, float innerRadius, int points);
/// The corners of a regular polygon, the first straight up from `centre`, turned by `turn`.
std::vector<Vec2> RegularCorners(Vec2 centre, float radius, int sides, float turn = 0);

/// The unit gradient of a distance function at `p`, where it is `d` (points out of the shape).
template <class Sdf>
Vec2 SdfNormal(const Sdf& sdf, Vec2 p, float d) {
  const float h = 0.5f;
  return Vec2{sdf(Vec2{p.x + h, p.y}) - d, sdf(Vec2{p.x, p.y + h}) - d}.Normalized();
}

/// The usual direction toward the light, in pixel space: above and a little to the left.
inline constexpr Vec2 kTopLight{-0.35f, -0.94f};

/// The light falling on a bevelled rim `width` pixels wide around a shape, from -1 (facing away)
/// to 1 (facing the light), 0 on the flat top and outside the rim, at the point `p` where the
/// shape's distance is `d`. `light` is the unit direction toward the light; with the usual one,
/// top edges shine and bottom edges darken.
template <class Sdf>
float BevelLight(const Sdf& sdf, Vec2 p, float d, float width, Vec2 light = kTopLight) {
  if (d > 0.5f || -d >= width) return 0;
  float slope = 1 - Clamp01(-d / width);
  return Dot(SdfNormal(sdf, p, d), light) * std::sqrt(slope);
}

// ---- Painting ------------------------------------------------------------------------------

/// Paints the straight colour `c`, whose alpha is further scaled by `coverage`, over a pixel.
inline void Blend(Layer& layer, int x, int y, Color c, float coverage) {
  float a = c.a * coverage;
  if (a <= 0) return;
  Color& dst = layer.at(x, y);
  float keep = 1 - a;
  dst.r = c.r * a + dst.r * keep;
  dst.g = c.g * a + dst.g * keep;
  dst.b = c.b * a + dst.b * keep;
  dst.a = a + dst.a * keep;
}

/// Paints the shape `sdf` over the layer, each covered pixel taking the colour `shade(p, d)` for
/// its centre `p` and distance `d`. `feather` is the width of the edge in pixels: 1 for a crisp
/// anti-aliased edge, more for a soft one.
///
/// The layer is walked in tiles of 8 x 8 pixels, and a tile whose centre is far enough outside
/// the shape is skipped whole. That relies on `sdf` growing by at most about one pixel per pixel,
/// as true distances, their unions, intersections and outlines do.
template <class Sdf, class Shade>
void Fill(Layer& layer, const Sdf& sdf, const Shade& shade, float feather = 1) {
  constexpr int kTile = 8;
  // A tile's pixel centres lie within 5 pixels of its centre; the rest is a safety margin for
  // distances that are only close to true ones.
  const float skipBeyond = 0.5f * feather + kTile;
  for (int ty = 0; ty < layer.height; ty += kTile) {
    for (int tx = 0; tx < layer.width; tx += kTile) {
      int x1 = std::min(tx + kTile, layer.width), y1 = std::min(ty + kTile, layer.height);
      if (sdf(Vec2{(tx + x1) * 0.5f, (ty + y1) * 0.5f}) > skipBeyond) continue;
      for (int y = ty; y < y1; ++y) {
        for (int x = tx; x < x1; ++x) {
          Vec2 p{x + 0.5f, y + 0.5f};
          float d = sdf(p);
          float coverage = Clamp01(0.5f - d / feather);
          if (coverage <= 0) continue;
          Blend(layer, x, y, shade(p, d), coverage);
        }
      }
    }
  }
}

/// Paints the shape `sdf` in one flat colour.
template <class Sdf>
void FillFlat(Layer& layer, const Sdf& sdf, Color c, float feather = 1) {
  Fill(
      layer, sdf, [c](Vec2, float) { return c; }, feather);
}

/// Paints every pixel with `shade(p)`, for gradients that carry their own alpha.
template <class Shade>
void FillAll(Layer& layer, const Shade& shade) {
  for (int y = 0; y < layer.height; ++y)
    for (int x = 0; x < layer.width; ++x) Blend(layer, x, y, shade(Vec2{x + 0.5f, y + 0.5f}), 1);
}

/// A soft shadow of the shape `sdf`, moved by `offset` pixels and blurred over `blur` pixels.
template <class Sdf>
void DropShadow(Layer& layer, const Sdf& sdf, Vec2 offset, float blur, float alpha) {
  Fill(
      layer, [&](Vec2 p) { return sdf(p - offset); },
      [alpha](Vec2, float) {
        return Color{0, 0, 0, alpha};
      },
      blur);
}

/// A white glossy highlight: an ellipse centred on `centre`, fading from `alpha` at its middle to
/// nothing at its edge, clipped to the shape `clip`.
template <class Sdf>
void Shine(Layer& layer, const Sdf& clip, Vec2 centre, Vec2 radii, float alpha) {
  Fill(
      layer, [&](Vec2 p) { return Intersect(clip(p) + 1, EllipseSdf(p, centre, radii)); },
      [&](Vec2 p, float) {
        Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
        float r = std::sqrt(Dot(q, q));
        return Color{1, 1, 1, alpha * (1 - Smoothstep(0.2f, 1.0f, r))};
      });
}

/// A radial gradient of `c`, with `alpha(r)` at the fraction r of `radius` from `centre`.
template <class AlphaOfRadius>
void RadialGradient(Layer& layer, Vec2 centre, float radius, Color c, const AlphaOfRadius& alpha) {
  FillAll(layer, [&](Vec2 p) {
    float r = (p - centre).Length() / radius;
    return r >= 1 ? Color{0, 0, 0, 0} : c.WithAlpha(c.a * alpha(r));
  });
}

/// The layer as a picture with straight 8-bit components. Fully transparent pixels next to
/// painted ones take their neighbours' colour, so that filtering never pulls in a dark fringe.
Bitmap ToBitmap(const Layer& layer);
/// A sprite of the painted layer; its world size is its pixel size over `pixelsPerUnit`.
Sprite MakeSprite(std::string name, const Layer& layer, float pixelsPerUnit,
                  Vec2 pivot = {0.5f, 0.5f});

}  // namespace engine::art
