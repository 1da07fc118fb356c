// The user interface's sprites: stars, hearts, button icons, panels and buttons. Icons are white
// with a faint shadow and a soft lower bevel, so that they can be tinted and still read on light
// and dark backgrounds; the hearts keep their own red.

#include <functional>

#include "art/game_art.hpp"
#include "engine/art/paint.hpp"

namespace brickfall {
namespace {

using namespace engine;
using namespace engine::art;

constexpr float kPixelsPerUnit = 100;
constexpr int kIcon = 128;
constexpr Vec2 kMid{kIcon * 0.5f, kIcon * 0.5f};

using Shape = std::function<float(Vec2)>;

// A white icon of the shape, with a faint drop shadow and a grey lower bevel.
Sprite WhiteIcon(const char* name, const Shape& shape, int width = kIcon, int height = kIcon) {
  Layer layer(width, height);
  DropShadow(layer, shape, {0, 3}, 6, 0.25f);
  Fill(layer, shape, [&](Vec2 p, float d) {
    float light = BevelLight(shape, p, d, 6);
    return Lighten(Color{1, 1, 1, 1}, light < 0 ? 0.22f * light : 0);
  });
  return MakeSprite(name, layer, kPixelsPerUnit);
}

float StarShape(Vec2 p) {
  static const std::vector<Vec2> corners = StarCorners({kMid.x, kMid.y + 5}, 56, 25, 5);
  return PolygonSdf(p, corners) - 4;
}

float HeartShape(Vec2 p) {
  float lobes = Union(CircleSdf(p, {42, 46}, 27), CircleSdf(p, {86, 46}, 27));
  float point = PolygonSdf(p, {{19, 60}, {109, 60}, {64, 112}}) - 4;
  return SmoothUnion(lobes, point, 8);
}

// A glossy heart in `base`, with a bevel and a highlight on its left lobe.
void Heart(Layer& layer, Color base) {
  DropShadow(layer, HeartShape, {0, 3}, 6, 0.3f);
  Color rim = Lighten(base, -0.5f);
  Fill(layer, HeartShape, [&](Vec2 p, float d) {
    Color c = Mix(Lighten(base, 0.22f), Lighten(base, -0.22f), Smoothstep(20, 110, p.y));
    float light = BevelLight(HeartShape, p, d, 10);
    c = Lighten(c, light > 0 ? 0.5f * light : 0.45f * light);
    return Mix(c, rim, Smoothstep(-3.5f, -2, d));
  });
  Shine(layer, HeartShape, {40, 38}, {15, 10}, 0.7f);
}

Sprite HeartPlus(const char* name, Color heart, Color badge) {
  Layer layer(kIcon, kIcon);
  Heart(layer, heart);
  const Vec2 c{98, 96};
  auto disc = [c](Vec2 p) { return CircleSdf(p, c, 24); };
  DropShadow(layer, disc, {0, 2}, 5, 0.35f);
  FillFlat(layer, disc, Color{1, 1, 1, 1});
  auto inner = [c](Vec2 p) { return CircleSdf(p, c, 19.5f); };
  Fill(layer, inner, [&](Vec2 p, float d) {
    float light = BevelLight(inner, p, d, 5);
    Color col =
        Mix(Lighten(badge, 0.2f), Lighten(badge, -0.2f), Smoothstep(c.y - 20, c.y + 20, p.y));
    return Lighten(col, light > 0 ? 0.4f * light : 0.35f * light);
  });
  FillFlat(
      layer,
      [c](Vec2 p) {
        return Union(RoundedBoxSdf(p, c, {11, 3.5f}, 2), RoundedBoxSdf(p, c, {3.5f, 11}, 2));
      },
      Color{1, 1, 1, 1});
  return MakeSprite(name, layer, kPixelsPerUnit);
}

// The loudspeaker of the sound icons, facing right, left of the middle.
float Speaker(Vec2 p) {
  float box = RoundedBoxSdf(p, {30, kMid.y}, {12, 15}, 4);
  float cone =
      PolygonSdf(p, {{34, kMid.y - 15}, {62, kMid.y - 36}, {62, kMid.y + 36}, {34, kMid.y + 15}}) -
      3;
  return Union(box, cone);
}

// A sound wave: part of a ring of `radius` round the speaker, facing right.
float Wave(Vec2 p, float radius) {
  const Vec2 c{52, kMid.y};
  float ring = Outline(CircleSdf(p, c, radius), 5);
  // Keep the part within 45 degrees of straight ahead, with rounded ends.
  Vec2 d = p - c;
  float wedge = std::max(std::abs(d.y) * 0.7071f - d.x * 0.7071f, -d.x);
  float cut = Intersect(ring, wedge);
  auto end = [&](float sign) {
    return CircleSdf(p, {c.x + radius * 0.7071f, c.y + sign * radius * 0.7071f}, 5);
  };
  return Union(cut, Union(end(1), end(-1)));
}

float StarOutline(Vec2 p) {
  return Outline(StarShape(p) + 3, 3.5f);
}

Sprite Panel() {
  Layer layer(kIcon, kIcon);
  FillFlat(
      layer,
      [](Vec2 p) {
        return RoundedBoxSdf(p, kMid, {62, 62}, 24);
      },
      Color{1, 1, 1, 1});
  return MakeSprite("panel", layer, kPixelsPerUnit);
}

// A white panel about five times as wide as it is high, for wide list entries, so that its
// rounded corners keep their shape when stretched.
Sprite WidePanel() {
  const int width = 512, height = 104;
  Layer layer(width, height);
  FillFlat(
      layer,
      [&](Vec2 p) {
        return RoundedBoxSdf(p, {width * 0.5f, height * 0.5f},
                             {width * 0.5f - 2, height * 0.5f - 2}, 30);
      },
      Color{1, 1, 1, 1});
  return MakeSprite("panel-wide", layer, kPixelsPerUnit);
}

// A white pill button with a grey lip along its bottom edge, so that it looks pressable.
Sprite Button() {
  const int width = 256, height = 96;
  Layer layer(width, height);
  const Vec2 c{width * 0.5f, height * 0.5f};
  auto lip = [&](Vec2 p) { return RoundedBoxSdf(p, {c.x, c.y + 2}, {126, 44}, 44); };
  auto face = [&](Vec2 p) { return RoundedBoxSdf(p, {c.x, c.y - 3}, {126, 43}, 43); };
  FillFlat(layer, lip, Color{0.72f, 0.72f, 0.76f, 1});
  Fill(layer, face, [&](Vec2 p, float d) {
    float light = BevelLight(face, p, d, 8);
    return Lighten(Color{0.97f, 0.97f, 0.98f, 1}, light > 0 ? light : 0.15f * light);
  });
  return MakeSprite("button", layer, kPixelsPerUnit);
}

// A padlock: a bright shackle over a body with a dark keyhole.
Sprite Lock() {
  Layer layer(kIcon, kIcon);
  auto shackle = [](Vec2 p) {
    float arc = Outline(CircleSdf(p, {kMid.x, 48}, 24), 7);
    float legs = Union(RoundedBoxSdf(p, {kMid.x - 24, 62}, {7, 14}, 0),
                       RoundedBoxSdf(p, {kMid.x + 24, 62}, {7, 14}, 0));
    return Union(Intersect(arc, p.y - 50), legs);
  };
  auto body = [](Vec2 p) { return RoundedBoxSdf(p, {kMid.x, 86}, {40, 32}, 10); };
  auto whole = [&](Vec2 p) { return Union(shackle(p), body(p)); };
  DropShadow(layer, whole, {0, 3}, 6, 0.3f);
  Fill(layer, shackle, [&](Vec2 p, float d) {
    float light = BevelLight(shackle, p, d, 5);
    return Lighten(Color{0.85f, 0.86f, 0.9f, 1}, light > 0 ? light : 0.4f * light);
  });
  Fill(layer, body, [&](Vec2 p, float d) {
    float light = BevelLight(body, p, d, 7);
    Color c = Mix(Color{1, 1, 1, 1}, Color{0.86f, 0.86f, 0.9f, 1}, Smoothstep(54, 118, p.y));
    return Lighten(c, light > 0 ? light : 0.35f * light);
  });
  auto keyhole = [](Vec2 p) {
    return Union(
        CircleSdf(p, {kMid.x, 80}, 8),
        PolygonSdf(p, {{kMid.x - 4, 82}, {kMid.x + 4, 82}, {kMid.x + 6, 102}, {kMid.x - 6, 102}}) -
            1);
  };
  FillFlat(layer, keyhole, Color{0.25f, 0.26f, 0.32f, 1});
  return MakeSprite("lock", layer, kPixelsPerUnit);
}

float Triangle(Vec2 p, Vec2 c, float size) {
  return PolygonSdf(p, {{c.x - size * 0.42f, c.y - size * 0.5f},
                        {c.x + size * 0.5f, c.y},
                        {c.x - size * 0.42f, c.y + size * 0.5f}}) -
         6;
}

float CloudShape(Vec2 p) {
  float d = RoundedBoxSdf(p, {64, 86}, {50, 16}, 16);
  d = SmoothUnion(d, CircleSdf(p, {44, 70}, 22), 4);
  d = SmoothUnion(d, CircleSdf(p, {74, 58}, 30), 4);
  d = SmoothUnion(d, CircleSdf(p, {98, 76}, 18), 4);
  return d;
}

}  // namespace

SpriteAtlas BuildUiAtlas() {
  SpriteAtlas atlas("ui");
  atlas.Add(WhiteIcon("star", StarShape));
  atlas.Add(WhiteIcon("star-outline", StarOutline));
  {
    Layer layer(kIcon, kIcon);
    Heart(layer, Rgb(236, 56, 78));
    atlas.Add(MakeSprite("heart", layer, kPixelsPerUnit));
  }
  atlas.Add(HeartPlus("heart-plus", Rgb(236, 56, 78), Rgb(70, 196, 90)));
  atlas.Add(HeartPlus("heart-plus-disabled", Rgb(150, 146, 150), Rgb(160, 160, 166)));
  atlas.Add(WhiteIcon("volumeButton",
                      [](Vec2 p) { return Union(Speaker(p), Union(Wave(p, 22), Wave(p, 40))); }));
  atlas.Add(WhiteIcon("muteButton", [](Vec2 p) {
    const Vec2 x{92, kMid.y};
    float cross = Union(CapsuleSdf(p, {x.x - 14, x.y - 14}, {x.x + 14, x.y + 14}, 5.5f),
                        CapsuleSdf(p, {x.x - 14, x.y + 14}, {x.x + 14, x.y - 14}, 5.5f));
    return Union(Speaker(p), cross);
  }));
  atlas.Add(WhiteIcon("pause", [](Vec2 p) {
    return Union(RoundedBoxSdf(p, {kMid.x - 20, kMid.y}, {12, 42}, 6),
                 RoundedBoxSdf(p, {kMid.x + 20, kMid.y}, {12, 42}, 6));
  }));
  atlas.Add(WhiteIcon("resume", [](Vec2 p) { return Triangle(p, {kMid.x + 4, kMid.y}, 84); }));
  // Fast forward: two triangles, the second's back in the first's point.
  atlas.Add(WhiteIcon("speed", [](Vec2 p) {
    return Union(Triangle(p, {kMid.x - 22, kMid.y}, 56), Triangle(p, {kMid.x + 22, kMid.y}, 56));
  }));
  atlas.Add(WhiteIcon("play", [](Vec2 p) {
    return Subtract(CircleSdf(p, kMid, 58), Triangle(p, {kMid.x + 5, kMid.y}, 56));
  }));
  atlas.Add(Lock());
  atlas.Add(Panel());
  atlas.Add(WidePanel());
  atlas.Add(Button());
  atlas.Add(WhiteIcon("back-arrow", [](Vec2 p) {
    float shaft = CapsuleSdf(p, {36, kMid.y}, {100, kMid.y}, 9);
    float upper = CapsuleSdf(p, {32, kMid.y}, {62, kMid.y - 30}, 9);
    float lower = CapsuleSdf(p, {32, kMid.y}, {62, kMid.y + 30}, 9);
    return Union(shaft, Union(upper, lower));
  }));
  atlas.Add(WhiteIcon("cloud", CloudShape));
  // A cog: a ring with eight teeth round a hole.
  atlas.Add(WhiteIcon("gear", [](Vec2 p) {
    float wheel = CircleSdf(p, kMid, 34);
    for (int i = 0; i < 8; ++i) {
      Vec2 turned = kMid + Rotate(p - kMid, -float(i) * 0.785398f);
      wheel = Union(wheel, RoundedBoxSdf(turned, kMid + Vec2{0, -40}, {10, 12}, 3));
    }
    return Subtract(wheel, CircleSdf(p, kMid, 14));
  }));
  atlas.Add(WhiteIcon("close", [](Vec2 p) {
    return Union(CapsuleSdf(p, {38, 38}, {90, 90}, 10), CapsuleSdf(p, {38, 90}, {90, 38}, 10));
  }));
  atlas.Add(WhiteIcon("check", [](Vec2 p) {
    float shortStroke = CapsuleSdf(p, {30, 66}, {54, 92}, 11);
    float longStroke = CapsuleSdf(p, {54, 92}, {100, 36}, 11);
    return Union(shortStroke, longStroke);
  }));
  return atlas;
}

}  // namespace brickfall
