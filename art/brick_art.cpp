// The bricks' atlas: sixteen bevelled candy bricks in the palette colours, and light-grey metal
// blocks (square, round, corner wedge) that the play field tints with the level's accent colour.

#include <string>
#include <utility>

#include "art/game_art.hpp"
#include "common/brick_palette.hpp"
#include "engine/art/paint.hpp"

namespace brickfall {
namespace {

using namespace engine;
using namespace engine::art;

// A brick is one world unit square; 64 pixels keep it crisp down to the 16-24 px it is drawn at.
constexpr int kSize = 64;
constexpr float kPixelsPerUnit = kSize;
// Clear pixels around a brick, so that a wall of bricks keeps thin gaps between them.
constexpr float kMargin = 1.5f;
constexpr float kCornerRadius = 11;

float BrickShape(Vec2 p) {
  const float half = kSize * 0.5f - kMargin;
  return RoundedBoxSdf(p, {kSize * 0.5f, kSize * 0.5f}, {half, half}, kCornerRadius);
}

// The rim of a shape: an outline `width` pixels wide in a darker tone, so that pale bricks stay
// distinct from each other and from light backgrounds.
Color WithRim(Color body, Color rim, float d, float width) {
  return Mix(body, rim, Smoothstep(-width - 1, -width + 0.5f, d));
}

Sprite PaletteBrick(const char* name, Color base) {
  Layer layer(kSize, kSize);
  // Pale colours need a firmer rim and gentler shading than saturated ones.
  float luma = 0.3f * base.r + 0.59f * base.g + 0.11f * base.b;
  Color rim = Lighten(base, luma > 0.75f ? -0.42f : -0.5f);
  Color top = Lighten(base, 0.28f);
  Color bottom = Lighten(base, luma > 0.75f ? -0.16f : -0.24f);
  Fill(layer, BrickShape, [&](Vec2 p, float d) {
    Color c = Mix(top, bottom, Smoothstep(6, kSize - 6, p.y));
    float light = BevelLight(BrickShape, p, d, 8);
    c = Lighten(c, light > 0 ? 0.7f * light : 0.55f * light);
    return WithRim(c, rim, d, 2.2f);
  });
  // A glossy band across the upper half and a small glint at the top-left corner.
  Shine(layer, BrickShape, {kSize * 0.5f, kSize * 0.3f}, {kSize * 0.36f, kSize * 0.16f}, 0.5f);
  FillFlat(
      layer,
      [](Vec2 p) {
        return CircleSdf(p, {15, 13}, 2.8f);
      },
      Color{1, 1, 1, 0.7f}, 1.5f);
  return MakeSprite(name, layer, kPixelsPerUnit);
}

// Brushed light-grey metal lit from `light`: a gradient away from the light, fine grain, a
// diagonal sheen and a bevel.
template <class Sdf>
Color Metal(const Sdf& shape, Vec2 p, float d, float bevel, Vec2 light = kTopLight) {
  float grain = (Hash(int(p.x) / 3, int(p.y)) - 0.5f) * 0.05f;
  float sheen = std::exp(-std::pow((p.x - p.y * 0.8f - 4) / 10, 2.0f)) * 0.16f;
  float along = Dot(p - Vec2{kSize * 0.5f, kSize * 0.5f}, light) / kSize;  // -0.7 .. 0.7
  float tone = Mix(0.83f, 0.97f, Smoothstep(-0.6f, 0.6f, along)) - 0.1f + grain + sheen;
  Color c{tone, tone, tone, 1};
  float lit = BevelLight(shape, p, d, bevel, light);
  c = Lighten(c, lit > 0 ? 0.8f * lit : 0.6f * lit);
  return WithRim(c, Color{0.38f, 0.38f, 0.4f, 1}, d, 2);
}

// A recessed shape: the inverse of a bevel, dark on the side of the light and light opposite.
template <class Sdf>
void Recess(Layer& layer, const Sdf& shape, float width, float alpha, Vec2 light = kTopLight) {
  Fill(layer, shape, [&](Vec2 p, float d) {
    float lit = BevelLight(shape, p, d, width, light);
    return lit > 0 ? Color{0, 0, 0, alpha * lit} : Color{1, 1, 1, -alpha * lit};
  });
}

void Rivet(Layer& layer, Vec2 at, Vec2 light = kTopLight) {
  auto shape = [at](Vec2 p) { return CircleSdf(p, at, 3.3f); };
  DropShadow(layer, shape, light * -1.2f, 1.5f, 0.35f);
  Fill(layer, shape, [&](Vec2 p, float d) {
    float lit = BevelLight(shape, p, d, 3, light);
    return Lighten(Color{0.82f, 0.82f, 0.84f, 1}, lit > 0 ? lit : 0.7f * lit);
  });
}

Sprite UnbreakableBrick() {
  Layer layer(kSize, kSize);
  Fill(layer, BrickShape, [](Vec2 p, float d) { return Metal(BrickShape, p, d, 7); });
  auto panel = [](Vec2 p) { return RoundedBoxSdf(p, {kSize * 0.5f, kSize * 0.5f}, {15, 15}, 5); };
  Recess(layer, panel, 3, 0.45f);
  // A cross brace in the recessed panel reads as a solid, riveted plate even at small sizes.
  auto brace = [](Vec2 p) {
    return Union(CapsuleSdf(p, {22, 22}, {42, 42}, 2.2f), CapsuleSdf(p, {42, 22}, {22, 42}, 2.2f));
  };
  Fill(
      layer, [&](Vec2 p) { return Intersect(brace(p), panel(p) + 2); },
      [](Vec2, float) {
        return Color{0.5f, 0.5f, 0.53f, 0.55f};
      });
  for (Vec2 at : {Vec2{11.5f, 11.5f}, Vec2{52.5f, 11.5f}, Vec2{11.5f, 52.5f}, Vec2{52.5f, 52.5f}})
    Rivet(layer, at);
  return MakeSprite("unbreakable-brick", layer, kPixelsPerUnit);
}

Sprite UnbreakableCircle() {
  Layer layer(kSize, kSize);
  const Vec2 c{kSize * 0.5f, kSize * 0.5f};
  auto disc = [c](Vec2 p) { return CircleSdf(p, c, kSize * 0.5f - kMargin); };
  Fill(layer, disc, [&](Vec2 p, float d) {
    Color m = Metal(disc, p, d, 8);
    // Turned rings, as on a machined cap.
    float ring = (Hash(int((p - c).Length() * 1.5f), 7) - 0.5f) * 0.06f;
    return Lighten(m, ring);
  });
  auto hub = [c](Vec2 p) { return CircleSdf(p, c, 13); };
  Recess(layer, hub, 4, 0.5f);
  auto bolt = [c](Vec2 p) { return CircleSdf(p, c, 5); };
  DropShadow(layer, bolt, {0.6f, 1.2f}, 2, 0.35f);
  Fill(layer, bolt, [&](Vec2 p, float d) { return Metal(bolt, p, d, 4); });
  Shine(layer, disc, {c.x - 7, c.y - 12}, {14, 7}, 0.45f);
  return MakeSprite("unbreakable-circle", layer, kPixelsPerUnit);
}

// The corner wedge: a right triangle whose square corner is the bottom-right one, so that the
// code's turns of 90 and 180 degrees fit it into the top-right and top-left corners. It is lit
// from that square corner, which after either turn puts the light above and outside the field.
Sprite CornerBrick() {
  Layer layer(kSize, kSize);
  const Vec2 light{0.7071f, 0.7071f};
  const float r = 6, hi = kSize - kMargin - r, tip = kMargin + 2.414f * r;
  const std::vector<Vec2> wedge{{tip, hi}, {hi, hi}, {hi, tip}};
  auto shape = [&](Vec2 p) { return PolygonSdf(p, wedge) - r; };
  Fill(layer, shape, [&](Vec2 p, float d) { return Metal(shape, p, d, 7, light); });
  // A groove along the slanted face.
  auto groove = [&](Vec2 p) { return CapsuleSdf(p, {tip + 12, hi - 3}, {hi - 3, tip + 12}, 1.6f); };
  Recess(layer, groove, 1.6f, 0.6f, light);
  for (Vec2 at : {Vec2{hi - 3, hi - 3}, Vec2{hi - 3, tip + 24}, Vec2{tip + 24, hi - 3}})
    Rivet(layer, at, light);
  return MakeSprite("corner-brick", layer, kPixelsPerUnit);
}

// What a broken brick may leave behind: a faint white outline with a hint of its body.
Sprite BrickGhost() {
  Layer layer(kSize, kSize);
  Fill(layer, BrickShape, [](Vec2, float d) {
    return Color{1, 1, 1, Mix(0.22f, 0.9f, Smoothstep(-3.5f, -1.5f, d))};
  });
  return MakeSprite("brick-ghost", layer, kPixelsPerUnit);
}

// ---- Brick marks: a small shape per palette colour, dark ink in a pale halo, so that it reads
// on pale and dark bricks alike. Drawn in a 32-pixel square, half a brick wide.

constexpr int kMark = 32;
constexpr Vec2 kMarkMid{kMark * 0.5f, kMark * 0.5f};

float MarkShape(const std::string& mark, Vec2 p) {
  const Vec2 c = kMarkMid;
  if (mark == "mark-circle") return CircleSdf(p, c, 8);
  if (mark == "mark-ring") return Outline(CircleSdf(p, c, 7.5f), 2.2f);
  if (mark == "mark-square") return RoundedBoxSdf(p, c, {7, 7}, 1);
  if (mark == "mark-frame") return Outline(RoundedBoxSdf(p, c, {7, 7}, 1), 2.2f);
  if (mark == "mark-triangle")
    return PolygonSdf(p, {{c.x, c.y - 9}, {c.x + 9, c.y + 7}, {c.x - 9, c.y + 7}});
  if (mark == "mark-triangle-down") {
    return PolygonSdf(p, {{c.x - 9, c.y - 7}, {c.x + 9, c.y - 7}, {c.x, c.y + 9}});
  }
  if (mark == "mark-diamond") {
    return PolygonSdf(p, {{c.x, c.y - 10}, {c.x + 8, c.y}, {c.x, c.y + 10}, {c.x - 8, c.y}});
  }
  if (mark == "mark-plus") {
    return Union(RoundedBoxSdf(p, c, {9, 2.6f}, 1), RoundedBoxSdf(p, c, {2.6f, 9}, 1));
  }
  if (mark == "mark-cross") {
    return Union(CapsuleSdf(p, {c.x - 7, c.y - 7}, {c.x + 7, c.y + 7}, 2.6f),
                 CapsuleSdf(p, {c.x - 7, c.y + 7}, {c.x + 7, c.y - 7}, 2.6f));
  }
  if (mark == "mark-star") return PolygonSdf(p, StarCorners(c, 10, 4.2f, 5));
  if (mark == "mark-heart") {
    float lobes =
        Union(CircleSdf(p, {c.x - 4, c.y - 3}, 4.6f), CircleSdf(p, {c.x + 4, c.y - 3}, 4.6f));
    return Union(
        lobes,
        PolygonSdf(p, {{c.x - 8.4f, c.y - 1.5f}, {c.x + 8.4f, c.y - 1.5f}, {c.x, c.y + 8.5f}}));
  }
  if (mark == "mark-equals") {
    return Union(RoundedBoxSdf(p, {c.x, c.y - 4.5f}, {8.5f, 2.2f}, 1),
                 RoundedBoxSdf(p, {c.x, c.y + 4.5f}, {8.5f, 2.2f}, 1));
  }
  if (mark == "mark-bar") return RoundedBoxSdf(p, c, {2.8f, 9.5f}, 1);
  if (mark == "mark-two-dots") {
    return Union(CircleSdf(p, {c.x - 5.5f, c.y}, 3.8f), CircleSdf(p, {c.x + 5.5f, c.y}, 3.8f));
  }
  if (mark == "mark-chevron") {
    return Union(CapsuleSdf(p, {c.x - 8, c.y + 4}, {c.x, c.y - 4}, 2.6f),
                 CapsuleSdf(p, {c.x, c.y - 4}, {c.x + 8, c.y + 4}, 2.6f));
  }
  if (mark == "mark-bowtie") {
    return Union(PolygonSdf(p, {{c.x - 9, c.y - 7}, {c.x, c.y}, {c.x - 9, c.y + 7}}),
                 PolygonSdf(p, {{c.x + 9, c.y - 7}, {c.x, c.y}, {c.x + 9, c.y + 7}}));
  }
  return 1e6f;
}

Sprite BrickMark(const char* name) {
  Layer layer(kMark, kMark);
  std::string mark = name;
  auto shape = [&mark](Vec2 p) { return MarkShape(mark, p); };
  FillFlat(
      layer, [&shape](Vec2 p) { return shape(p) - 2.2f; }, Color{1, 1, 1, 0.8f}, 1.5f);
  FillFlat(layer, shape, Color{0.16f, 0.12f, 0.2f, 0.9f}, 1);
  return MakeSprite(name, layer, kPixelsPerUnit);
}

}  // namespace

SpriteAtlas BuildBrickAtlas() {
  SpriteAtlas atlas("bricks");
  // Each palette brick is painted in the colour that stands for it in a level picture.
  for (const BrickPalette::Entry& entry : BrickPalette::Entries()) {
    atlas.Add(
        PaletteBrick(entry.name, Rgb(entry.authoring.r, entry.authoring.g, entry.authoring.b)));
  }
  atlas.Add(UnbreakableBrick());
  atlas.Add(UnbreakableCircle());
  atlas.Add(CornerBrick());
  atlas.Add(BrickGhost());
  for (const BrickPalette::Entry& entry : BrickPalette::Entries()) atlas.Add(BrickMark(entry.mark));
  return atlas;
}

}  // namespace brickfall
