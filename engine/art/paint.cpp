#include "engine/art/paint.hpp"

#include <cstddef>
#include <memory>

namespace engine::art {

float EllipseSdf(Vec2 p, Vec2 centre, Vec2 radii) {
  // Distance in the unit-circle space, scaled back by the local stretch of the ellipse.
  Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
  float k0 = std::sqrt(Dot(q, q));
  Vec2 q2{q.x / radii.x, q.y / radii.y};
  float k1 = std::sqrt(Dot(q2, q2));
  if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1) / k1;
}

float PolygonSdf(Vec2 p, const Vec2* v, std::size_t count) {
  if (count == 0) return 1e9f;
  Vec2 d0 = p - v[0];
  float d = Dot(d0, d0);
  float s = 1;
  for (std::size_t i = 0, j = count - 1; i < count; j = i, ++i) {
    Vec2 e = v[j] - v[i];
    Vec2 w = p - v[i];
    float len2 = Dot(e, e);
    float t = len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0;
    Vec2 b = w - e * t;
    d = std::min(d, Dot(b, b));
    // Crossing test along a horizontal ray decides inside or outside.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<Vec2> StarCorners(Vec2 centre, float outerRadius, float innerRadius, int points) {
  std::vector<Vec2> corners;
  const float step = 3.14159265f / float(points);
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 == 0 ? outerRadius : innerRadius;
    float angle = i * step;
    corners.push_back({centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)});
  }
  return corners;
}

std::vector<Vec2> RegularCorners(Vec2 centre, float radius, int sides, float turn) {
  std::vector<Vec2> corners;
  for (int i = 0; i < sides; ++i) {
    float angle = turn + i * 6.2831853f / float(sides);
    corners.push_back({centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)});
  }
  return corners;
}

namespace {

// Gives each fully transparent pixel next to painted ones the average colour of its painted
// neighbours, reaching `reach` pixels past the edges in each direction. Each step looks along
// rows, then along columns, so diagonal neighbours are reached too. Alpha is left as it is.
std::vector<Color> BleedColours(const Layer& layer, int reach) {
  const int w = layer.width, h = layer.height;
  std::vector<Color> straight(layer.pixels.size(), Color{0, 0, 0, 0});
  // 0: no colour yet; otherwise the stage that gave the pixel its colour (1: painted).
  std::vector<std::uint8_t> stage(layer.pixels.size());
  for (std::size_t i = 0; i < straight.size(); ++i) {
    const Color& c = layer.pixels[i];
    if (c.a <= 1e-4f) continue;
    stage[i] = 1;
    straight[i] = {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
  }
  auto step = [&](int current, bool alongRows) {
    const int n = alongRows ? w : h;
    const std::ptrdiff_t stride = alongRows ? 1 : w;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
        if (stage[i]) continue;
        int at = alongRows ? x : y;
        Color sum{0, 0, 0, 0};
        float count = 0;
        for (int side : {-1, 1}) {
          if (at + side < 0 || at + side >= n) continue;
          std::size_t j = std::size_t(std::ptrdiff_t(i) + side * stride);
          if (stage[j] == 0 || stage[j] > current) continue;
          sum.r += straight[j].r, sum.g += straight[j].g, sum.b += straight[j].b, count += 1;
        }
        if (count == 0) continue;
        straight[i] = {sum.r / count, sum.g / count, sum.b / count, 0};
        stage[i] = std::uint8_t(current + 1);
      }
    }
  };
  for (int k = 0; k < reach; ++k) {
    step(1 + 2 * k, true);
    step(2 + 2 * k, false);
  }
  return straight;
}

}  // namespace

Bitmap ToBitmap(const Layer& layer) {
  Bitmap out(layer.width, layer.height);
  std::vector<Color> straight = BleedColours(layer, 2);
  auto byte = [](float v) { return std::uint8_t(Clamp01(v) * 255.0f + 0.5f); };
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x) {
      const Color& c = straight[std::size_t(y) * std::size_t(layer.width) + std::size_t(x)];
      std::uint8_t* px = out.at(x, y);
      px[0] = byte(c.r);
      px[1] = byte(c.g);
      px[2] = byte(c.b);
      px[3] = byte(c.a);
    }
  }
  return out;
}

Sprite MakeSprite(std::string name, const Layer& layer, float pixelsPerUnit, Vec2 pivot) {
  Sprite sprite;
  sprite.name = std::move(name);
  sprite.bitmap = std::make_shared<const Bitmap>(ToBitmap(layer));
  sprite.pixelsPerUnit = pixelsPerUnit;
  sprite.pivot = pivot;
  return sprite;
}

}  // namespace engine::art
