// The play field's sprites: the ball, the paddles, the drop gem, and the soft shapes that
// shadows, lights, particles and effects are made of. Most are white or light grey so that code
// can tint them with the level's accent colour or a palette tint.

#include "art/game_art.hpp"
#include "engine/art/paint.hpp"

namespace brickfall {
namespace {

using namespace engine;
using namespace engine::art;

constexpr float kUiPixelsPerUnit = 100;
// The ball is 64 pixels for 5.1 world units: 0.28 units across at its scale of 0.05502027.
constexpr int kBallSize = 64;
constexpr float kBallPixelsPerUnit = kBallSize / 5.1f;
// The drop is 48 pixels for 1.2 world units: 0.22 units across at its falling scale of 0.18,
// large enough to follow on a phone's screen (its catching trigger keeps its own size).
constexpr int kDropSize = 48;
constexpr float kDropPixelsPerUnit = kDropSize / 1.2f;

// A lit sphere: diffuse light from the top left, a sharp highlight and a faint bounce light
// along the lower right rim.
Sprite Ball() {
  Layer layer(kBallSize, kBallSize);
  const Vec2 c = layer.centre();
  const float radius = kBallSize * 0.5f - 1.5f;
  const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
  Fill(
      layer, [&](Vec2 p) { return CircleSdf(p, c, radius); },
      [&](Vec2 p, float) {
        float nx = (p.x - c.x) / radius, ny = (p.y - c.y) / radius;
        float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
        // Half-vector highlight toward a viewer straight in front.
        float hx = lx, hy = ly, hz = lz + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
        float spec = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 60.0f);
        float bounce = std::max(0.0f, nx * 0.5f + ny * 0.6f) * (1 - nz) * 0.25f;
        float tone = 0.5f + 0.5f * diffuse + bounce;
        Color col{tone, tone, std::min(1.0f, tone * 1.02f), 1};
        return Lighten(col, spec);
      });
  return MakeSprite("ball", layer, kBallPixelsPerUnit);
}

// The ball's shadow: a soft dark blob of the ball's size.
Sprite Shadow() {
  Layer layer(kBallSize, kBallSize);
  const Vec2 c = layer.centre();
  FillFlat(
      layer, [&](Vec2 p) { return CircleSdf(p, c, 22); }, Color{0, 0, 0, 0.5f}, 16);
  return MakeSprite("shadow", layer, kBallPixelsPerUnit);
}

// A paddle: a light bevelled bar with darker grip bands near its ends and a bright top gloss.
// `chevrons` adds arrow marks along the bar, for the wide fast-forward paddle.
Sprite Paddle(const char* name, int width, bool chevrons) {
  const int height = 28;
  Layer layer(width, height);
  const Vec2 c = layer.centre();
  auto bar = [&](Vec2 p) {
    return RoundedBoxSdf(p, c, {width * 0.5f - 1, height * 0.5f - 1.5f}, 12);
  };
  Fill(layer, bar, [&](Vec2 p, float d) {
    float tone = Mix(0.98f, 0.74f, Smoothstep(2, height - 2, p.y));
    float fromEnd = std::min(p.x, width - p.x);
    tone -= 0.14f * Smoothstep(17, 19, fromEnd) * (1 - Smoothstep(27, 29, fromEnd));
    Color col = Lighten(Color{tone, tone, tone, 1}, 0);
    float light = BevelLight(bar, p, d, 6);
    col = Lighten(col, light > 0 ? 0.7f * light : 0.55f * light);
    return Mix(col, Color{0.42f, 0.43f, 0.47f, 1}, Smoothstep(-2.5f, -1, d));
  });
  if (chevrons) {
    for (float x = 50; x < width - 40; x += 34) {
      auto mark = [x, c](Vec2 p) {
        return Union(CapsuleSdf(p, {x - 4, c.y - 7}, {x + 4, c.y}, 2.4f),
                     CapsuleSdf(p, {x + 4, c.y}, {x - 4, c.y + 7}, 2.4f));
      };
      FillFlat(layer, mark, Color{0.5f, 0.52f, 0.58f, 0.85f});
    }
  }
  Shine(layer, bar, {c.x, 8}, {width * 0.42f, 5}, 0.65f);
  return MakeSprite(name, layer, kUiPixelsPerUnit);
}

// The drop: a cut gem seen from the side, its facets in shades of white for tinting.
Sprite Drop() {
  Layer layer(kDropSize, kDropSize);
  const float top = 10, girdle = 20, point = 43, left = 4, right = 44;
  const float tableL = 15, tableR = 33, mid = 24;
  const std::vector<Vec2> gem{
      {tableL, top}, {tableR, top}, {right, girdle}, {mid, point}, {left, girdle}};
  auto shape = [&](Vec2 p) { return PolygonSdf(p, gem) - 1; };
  DropShadow(layer, shape, {0, 1.5f}, 3, 0.35f);
  struct Facet {
    std::vector<Vec2> corners;
    float tone;
  };
  const Facet facets[] = {
      {{{tableL, top}, {tableR, top}, {30, girdle}, {18, girdle}}, 1.0f},
      {{{left, girdle}, {tableL, top}, {18, girdle}}, 0.92f},
      {{{tableR, top}, {right, girdle}, {30, girdle}}, 0.8f},
      {{{left, girdle}, {18, girdle}, {mid, point}}, 0.84f},
      {{{18, girdle}, {30, girdle}, {mid, point}}, 0.97f},
      {{{30, girdle}, {right, girdle}, {mid, point}}, 0.66f},
  };
  Fill(layer, shape, [&](Vec2 p, float d) {
    float tone = 0.8f;
    float best = 1e9f;
    for (const Facet& f : facets) {
      float fd = PolygonSdf(p, f.corners);
      if (fd < best) best = fd, tone = f.tone;
    }
    // Thin bright edges between the facets, a darker rim round the outline.
    Color col{tone, tone, tone, 1};
    return Mix(col, Color{0.5f, 0.5f, 0.55f, 1}, Smoothstep(-2.2f, -0.8f, d));
  });
  std::vector<Vec2> glint = StarCorners({15, 15}, 6, 1.4f, 4);
  FillFlat(
      layer, [&](Vec2 p) { return PolygonSdf(p, glint); }, Color{1, 1, 1, 0.95f});
  return MakeSprite("drop", layer, kDropPixelsPerUnit);
}

// The drop's outline, drawn untinted behind it so that a drop reads on any background: a light
// rim round the gem inside a soft dark halo, the same size and place as the drop's sprite.
Sprite DropOutline() {
  Layer layer(kDropSize, kDropSize);
  const std::vector<Vec2> gem{{15, 10}, {33, 10}, {44, 20}, {24, 43}, {4, 20}};
  auto shape = [&](Vec2 p) { return PolygonSdf(p, gem) - 1; };
  FillFlat(
      layer, [&](Vec2 p) { return shape(p) - 2.5f; }, Color{0.05f, 0.03f, 0.1f, 0.55f}, 2.5f);
  FillFlat(
      layer, [&](Vec2 p) { return Outline(shape(p) - 0.8f, 1.1f); }, Color{1, 1, 1, 0.95f});
  return MakeSprite("drop-outline", layer, kDropPixelsPerUnit);
}

// Where a ball was lost: a glow that rises from the floor, brightest along it, fading toward
// its ends and its top. Its pivot is the middle of its lower edge.
Sprite FloorGlow() {
  const int width = 256, height = 96;
  Layer layer(width, height);
  FillAll(layer, [&](Vec2 p) {
    float dx = (p.x - width * 0.5f) / (width * 0.5f);
    float dy = (height - p.y) / float(height);
    float body = std::max(0.0f, 1 - dx * dx - dy * dy);
    float line = std::exp(-dy * 14) * std::max(0.0f, 1 - dx * dx);
    return Color{1, 1, 1, std::min(1.0f, body * body + 0.7f * line)};
  });
  return MakeSprite("floor-glow", layer, kUiPixelsPerUnit, {0.5f, 0});
}

// A round soft shape of `size` pixels whose alpha is `alpha(r)` at the fraction r of its radius.
template <class AlphaOfRadius>
Sprite Soft(const char* name, int size, float pixelsPerUnit, const AlphaOfRadius& alpha) {
  Layer layer(size, size);
  RadialGradient(layer, layer.centre(), size * 0.5f, Color{1, 1, 1, 1}, alpha);
  return MakeSprite(name, layer, pixelsPerUnit);
}

// A four-pointed glint with a soft core.
Sprite Spark() {
  Layer layer(32, 32);
  const Vec2 c = layer.centre();
  RadialGradient(layer, c, 10, Color{1, 1, 1, 1}, [](float r) { return 0.6f * (1 - r) * (1 - r); });
  std::vector<Vec2> star = StarCorners(c, 15, 2.5f, 4);
  Fill(
      layer, [&](Vec2 p) { return PolygonSdf(p, star); },
      [&](Vec2 p, float) {
        return Color{1, 1, 1, 1 - Smoothstep(2, 15, (p - c).Length()) * 0.7f};
      });
  return MakeSprite("spark", layer, kUiPixelsPerUnit);
}

// A puff of smoke: overlapping soft circles with a little grain.
Sprite Smoke() {
  Layer layer(64, 64);
  const Vec2 puffs[] = {{32, 34}, {22, 30}, {42, 28}, {28, 22}, {38, 40}, {24, 42}};
  const float radii[] = {16, 12, 12, 10, 11, 9};
  Fill(
      layer,
      [&](Vec2 p) {
        float d = 1e9f;
        for (int i = 0; i < 6; ++i) d = SmoothUnion(d, CircleSdf(p, puffs[i], radii[i]), 6);
        return d;
      },
      [](Vec2 p, float d) {
        float tone = 0.88f + (Hash(int(p.x) / 3, int(p.y) / 3) - 0.5f) * 0.06f - p.y * 0.002f;
        return Color{tone, tone, tone, 0.95f * Smoothstep(-2, 8, -d)};
      },
      4);
  return MakeSprite("smoke", layer, kUiPixelsPerUnit);
}

// A broken piece: a sharp little triangle with a lit face.
Sprite Shard() {
  Layer layer(24, 24);
  const std::vector<Vec2> piece{{4, 6}, {20, 3}, {13, 21}};
  auto shape = [&](Vec2 p) { return PolygonSdf(p, piece); };
  Fill(layer, shape, [&](Vec2 p, float d) {
    float light = BevelLight(shape, p, d, 4);
    return Lighten(Color{0.9f, 0.9f, 0.92f, 1}, light > 0 ? light : 0.5f * light);
  });
  return MakeSprite("shard", layer, kUiPixelsPerUnit);
}

// The aiming arrow along +x, its pivot at the tail: a row of dots growing toward a solid head.
Sprite AimArrow() {
  const int width = 192, height = 48;
  Layer layer(width, height);
  const float cy = height * 0.5f;
  auto shape = [&](Vec2 p) {
    float d = 1e9f;
    for (int i = 0; i < 6; ++i) d = Union(d, CircleSdf(p, {10.0f + i * 23, cy}, 3.5f + i * 0.7f));
    float head = PolygonSdf(p, {{150, cy - 17}, {186, cy}, {150, cy + 17}}) - 2.5f;
    return Union(d, head);
  };
  DropShadow(layer, shape, {0, 0}, 6, 0.35f);
  Fill(layer, shape, [&](Vec2 p, float d) {
    float light = BevelLight(shape, p, d, 4);
    return Lighten(Color{1, 1, 1, 1}, light < 0 ? 0.35f * light : 0);
  });
  return MakeSprite("aim-arrow", layer, 128, {0, 0.5f});
}

// The hint shown on a ball waiting to be aimed: a bright ring with a halo round a touch dot.
Sprite RouterIndicator() {
  Layer layer(128, 128);
  const Vec2 c = layer.centre();
  FillFlat(
      layer, [&](Vec2 p) { return Outline(CircleSdf(p, c, 50), 4); }, Color{1, 1, 1, 0.5f}, 10);
  FillFlat(
      layer, [&](Vec2 p) { return Outline(CircleSdf(p, c, 50), 3); }, Color{1, 1, 1, 1});
  FillFlat(
      layer, [&](Vec2 p) { return Outline(CircleSdf(p, c, 36), 1.5f); }, Color{1, 1, 1, 0.55f});
  FillFlat(
      layer, [&](Vec2 p) { return CircleSdf(p, c, 14); }, Color{1, 1, 1, 0.8f}, 4);
  return MakeSprite("router-indicator", layer, kUiPixelsPerUnit);
}

// Shown on a ball that is not ready to be aimed yet: a ring of dashes, brightest at its head,
// that turns like a spinner. Each dash has a dark edge, so the ring reads on light levels too.
Sprite WaitRing() {
  Layer layer(128, 128);
  const Vec2 c = layer.centre();
  constexpr int kDashes = 12;
  for (int i = 0; i < kDashes; ++i) {
    float angle = float(i) * 6.2831853f / kDashes;
    Vec2 from = c + Rotate({0, -42}, angle), to = c + Rotate({0, -54}, angle);
    float alpha = 0.25f + 0.75f * float(i) / (kDashes - 1);
    auto dash = [&](Vec2 p) { return CapsuleSdf(p, from, to, 4); };
    FillFlat(
        layer, [&](Vec2 p) { return dash(p) - 2.5f; }, Color{0.1f, 0.08f, 0.16f, 0.6f * alpha}, 2);
    FillFlat(layer, dash, Color{1, 1, 1, alpha});
  }
  return MakeSprite("wait-ring", layer, kUiPixelsPerUnit);
}

// A bullet pointing up: a rounded nose on a short body.
Sprite Bullet() {
  Layer layer(16, 40);
  auto shape = [](Vec2 p) {
    return Union(EllipseSdf(p, {8, 14}, {5.5f, 12}), RoundedBoxSdf(p, {8, 25}, {5.5f, 11}, 2));
  };
  Fill(layer, shape, [&](Vec2 p, float d) {
    float light = BevelLight(shape, p, d, 4);
    return Lighten(Color{0.95f, 0.95f, 0.95f, 1}, light > 0 ? light : 0.45f * light);
  });
  return MakeSprite("bullet", layer, 200);
}

// A gun barrel for the paddle's bullets: a dark metal tube with a red muzzle band, pointing up.
Sprite PaddleGun() {
  Layer layer(20, 44);
  auto tube = [](Vec2 p) { return RoundedBoxSdf(p, {10, 24}, {6.5f, 19}, 3); };
  auto muzzle = [](Vec2 p) { return RoundedBoxSdf(p, {10, 8}, {8.5f, 4}, 2); };
  Fill(layer, tube, [&](Vec2 p, float d) {
    float light = BevelLight(tube, p, d, 4);
    return Lighten(Color{0.32f, 0.34f, 0.4f, 1}, light > 0 ? light : 0.5f * light);
  });
  Fill(layer, muzzle, [&](Vec2 p, float d) {
    float light = BevelLight(muzzle, p, d, 3);
    return Lighten(Color{0.86f, 0.22f, 0.2f, 1}, light > 0 ? light : 0.5f * light);
  });
  return MakeSprite("paddle-gun", layer, 200);
}

// A thin ring for waves that grow from a point.
Sprite CircleWave() {
  Layer layer(128, 128);
  const Vec2 c = layer.centre();
  FillFlat(
      layer, [&](Vec2 p) { return Outline(CircleSdf(p, c, 58), 2.5f); }, Color{1, 1, 1, 1}, 1.5f);
  return MakeSprite("circle-wave", layer, kUiPixelsPerUnit);
}

// A floating background figure: a soft-edged rounded square frame with a faint body.
Sprite BackgroundFigure() {
  Layer layer(64, 64);
  const Vec2 c = layer.centre();
  auto square = [&](Vec2 p) { return RoundedBoxSdf(p, c, {24, 24}, 9); };
  FillFlat(layer, square, Color{1, 1, 1, 0.2f}, 3);
  FillFlat(
      layer, [&](Vec2 p) { return Outline(square(p), 2.5f); }, Color{1, 1, 1, 0.75f}, 2);
  return MakeSprite("bg-figure", layer, kUiPixelsPerUnit);
}

// A light's cookie: a soft spot crossed by faint rays.
Sprite LightCookie() {
  Layer layer(128, 128);
  const Vec2 c = layer.centre();
  FillAll(layer, [&](Vec2 p) {
    Vec2 d = p - c;
    float r = d.Length() / 64;
    float rays = 0.85f + 0.15f * std::cos(std::atan2(d.y, d.x) * 12);
    return Color{1, 1, 1, r >= 1 ? 0 : (1 - Smoothstep(0, 1, r)) * rays};
  });
  return MakeSprite("light-cookie", layer, kUiPixelsPerUnit);
}

Sprite White() {
  Layer layer(4, 4);
  FillAll(layer, [](Vec2) { return Color{1, 1, 1, 1}; });
  return MakeSprite("white", layer, 4);
}

}  // namespace

SpriteAtlas BuildFieldAtlas() {
  SpriteAtlas atlas("field");
  atlas.Add(Ball());
  atlas.Add(Shadow());
  atlas.Add(Paddle("paddle", 140, false));
  atlas.Add(Paddle("ff-paddle", 240, true));
  atlas.Add(Drop());
  atlas.Add(DropOutline());
  atlas.Add(PaddleGun());
  atlas.Add(Soft("glow", 128, kUiPixelsPerUnit, [](float r) { return (1 - r) * (1 - r); }));
  atlas.Add(
      Soft("particle", 16, kUiPixelsPerUnit, [](float r) { return 1 - Smoothstep(0.3f, 1, r); }));
  // Twelve world units across: more than the width of a phone screen, at its brightest in the
  // middle.
  atlas.Add(Soft("flash", 256, 256 / 12.0f, [](float r) { return 1 - Smoothstep(0, 1, r); }));
  atlas.Add(Spark());
  atlas.Add(Smoke());
  atlas.Add(Shard());
  atlas.Add(AimArrow());
  atlas.Add(RouterIndicator());
  atlas.Add(WaitRing());
  atlas.Add(Bullet());
  atlas.Add(CircleWave());
  atlas.Add(FloorGlow());
  atlas.Add(White());
  atlas.Add(BackgroundFigure());
  atlas.Add(LightCookie());
  return atlas;
}

}  // namespace brickfall
