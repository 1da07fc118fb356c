/*
 * Supplies the maths for painting sprites in code. The Sdf functions return a distance that is
 * negative inside a shape, zero on its edge and positive outside, while SegmentDistance has no
 * inside and stays at zero or above. StarCorners and RegularCorners produce corner lists in the
 * form PolygonSdf reads. A finished Layer, whose colours are premultiplied by alpha, goes through
 * MakeSprite to ToBitmap, which divides the alpha out, spreads colour past the edges and rounds to
 * bytes.
 */
#include "platform/art/paint.hpp"

#include <memory>

namespace engine::art {

Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Moves the colour towards white for a positive amount and towards black for a negative one,
// keeping its alpha: -0.25 turns a channel of 0.8 into 0.6. Amounts beyond 1 either way count as
// 1.
Color Lighten(Color c, float amount) {
  Color target = amount >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
  return Mix(c, target, Clamp01(std::abs(amount)));
}

float CircleSdf(Vec2 p, Vec2 centre, float radius) {
  return (p - centre).Length() - radius;
}

// `half` includes the rounded corners. The box is measured as a smaller one, shrunk by `radius`,
// and grown again at the end: at the centre of a box with half {10, 5} and radius 2, qx is -8 and
// qy -3, which gives -3 - 2 = -5, the distance to the nearest side.
float RoundedBoxSdf(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  float qx = std::abs(p.x - centre.x) - half.x + radius;
  float qy = std::abs(p.y - centre.y) - half.y + radius;
  float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = Dot(ba, ba);
  // Clamping keeps the nearest point between the two ends; when both ends coincide, t is 0 and the
  // distance is to that single point.
  float t = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
  return (pa - ba * t).Length();
}

float EllipseSdf(Vec2 p, Vec2 centre, Vec2 radii) {
  // Distance in the unit-circle space, scaled back by the local stretch of the ellipse.
  Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
  float k0 = std::sqrt(Dot(q, q));
  Vec2 q2{q.x / radii.x, q.y / radii.y};
  float k1 = std::sqrt(Dot(q2, q2));
  // Near the centre the division below would approach 0 / 0, so the depth there is set to the
  // shorter radius. Both radii must be non-zero.
  if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1) / k1;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. An empty polygon
// counts as far outside.
float PolygonSdf(Vec2 p, const Vec2* v, std::size_t count) {
  if (count == 0) return 1e9f;
  Vec2 d0 = p - v[0];
  float d = Dot(d0, d0);
  float s = 1;
  // j trails i and starts at the last corner, so the closing edge is covered without repeating the
  // first corner in the list.
  for (std::size_t i = 0, j = count - 1; i < count; j = i, ++i) {
    Vec2 e = v[j] - v[i];
    Vec2 w = p - v[i];
    float len2 = Dot(e, e);
    float t = len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0;
    Vec2 b = w - e * t;
    d = std::min(d, Dot(b, b));
    // Crossing test along a horizontal ray decides inside or outside.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // The sign flips at each crossing, so an odd number means inside. The two cases cover edges
    // going up and down, which makes the corner order, clockwise or not, irrelevant.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Joins two distances with a rounded seam. Where they differ by `k` or more, h is 0 or 1 and the
// result is the plain minimum; where they are equal it is k / 4 lower. `k` must not be zero.
float SmoothUnion(float a, float b, float k) {
  float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return Mix(b, a, h) - k * h * (1 - h);
}

std::vector<Vec2> StarCorners(Vec2 centre, float outerRadius, float innerRadius, int points) {
  std::vector<Vec2> corners;
  // Outer and inner corners alternate, so a star of 5 points has 10 corners, 36 degrees apart, the
  // first one outer and straight towards smaller y.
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

// Gives each fully transparent pixel the average colour of its painted neighbours, `passes`
// times, so that colours bleed a few pixels past the edges. Alpha is left as it is.
std::vector<Color> BleedColours(const Layer& layer, int passes) {
  std::vector<Color> straight(layer.pixels.size());
  std::vector<bool> known(layer.pixels.size());
  for (std::size_t i = 0; i < straight.size(); ++i) {
    const Color& c = layer.pixels[i];
    // Pixels at or below this alpha count as unpainted, which also keeps the division on the next
    // line away from zero.
    known[i] = c.a > 1e-4f;
    straight[i] = known[i] ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Color{0, 0, 0, 0};
  }
  for (int pass = 0; pass < passes; ++pass) {
    // Marks go into a copy, so a pixel filled in this pass doesn't feed its neighbours until the
    // next one and the colour spreads one pixel per pass.
    std::vector<bool> next = known;
    for (int y = 0; y < layer.height; ++y) {
      for (int x = 0; x < layer.width; ++x) {
        std::size_t i = std::size_t(y) * std::size_t(layer.width) + std::size_t(x);
        if (known[i]) continue;
        float r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= layer.width || ny >= layer.height) continue;
            std::size_t j = std::size_t(ny) * std::size_t(layer.width) + std::size_t(nx);
            if (!known[j]) continue;
            r += straight[j].r, g += straight[j].g, b += straight[j].b, n += 1;
          }
        }
        if (n == 0) continue;
        // Alpha stays 0, so the fill is invisible by itself; it keeps filtered sampling at the
        // edges from mixing in black.
        straight[i] = {r / n, g / n, b / n, 0};
        next[i] = true;
      }
    }
    known = std::move(next);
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
  // The pixels are constant and shared, so copying a Sprite doesn't copy its bitmap.
  sprite.bitmap = std::make_shared<const Bitmap>(ToBitmap(layer));
  sprite.pixelsPerUnit = pixelsPerUnit;
  sprite.pivot = pivot;
  return sprite;
}

}  // namespace engine::art
