// The power-up capsules: glossy coloured pills, one colour and one bold white icon per kind, so
// that a falling capsule can be told apart at a glance even when it is only 35 pixels wide.

#include <functional>

#include "art/game_art.hpp"
#include "engine/art/paint.hpp"

namespace brickfall {
namespace {

using namespace engine;
using namespace engine::art;

constexpr int kWidth = 96;
constexpr int kHeight = 50;
// At the capsules' scale of 0.37 a capsule is 0.355 world units wide.
constexpr float kPixelsPerUnit = 100;
constexpr Vec2 kCentre{kWidth * 0.5f, kHeight * 0.5f};
const Color kIconShadow{0.05f, 0.02f, 0.1f, 0.5f};

using Shape = std::function<float(Vec2)>;

float PillShape(Vec2 p) {
  return RoundedBoxSdf(p, kCentre, {kWidth * 0.5f - 2, kHeight * 0.5f - 3}, kHeight * 0.5f - 3);
}

// The pill: a soft shadow, a bevelled body darker toward its ends like a two-part capsule, a
// dark rim and a gloss across its top.
void Pill(Layer& layer, Color base) {
  DropShadow(layer, PillShape, {0, 1.5f}, 3, 0.35f);
  Color rim = Lighten(base, -0.55f);
  Fill(layer, PillShape, [&](Vec2 p, float d) {
    Color c = Mix(Lighten(base, 0.3f), Lighten(base, -0.25f), Smoothstep(4, kHeight - 4, p.y));
    float fromMiddle = std::abs(p.x - kCentre.x);
    c = Lighten(c, -0.18f * Smoothstep(24, 27, fromMiddle));
    c = Lighten(c, 0.25f * (1 - Smoothstep(0.5f, 2, std::abs(fromMiddle - 25.5f))));
    float light = BevelLight(PillShape, p, d, 7);
    c = Lighten(c, light > 0 ? 0.6f * light : 0.5f * light);
    return Mix(c, rim, Smoothstep(-3, -1.5f, d));
  });
  Shine(layer, PillShape, {kCentre.x, 14}, {36, 8}, 0.55f);
}

// A white icon with a dark halo under it, readable on any of the capsule colours.
void Icon(Layer& layer, const Shape& shape) {
  DropShadow(layer, shape, {0, 1}, 3.5f, kIconShadow.a);
  Fill(layer, shape, [&](Vec2 p, float d) {
    float light = BevelLight(shape, p, d, 3);
    return Lighten(Color{1, 1, 1, 1}, light < 0 ? 0.3f * light : 0);
  });
}

Sprite Capsule(const char* name, Color base, const Shape& icon,
               const std::function<void(Layer&)>& extra = {}) {
  Layer layer(kWidth, kHeight);
  Pill(layer, base);
  Icon(layer, icon);
  if (extra) extra(layer);
  return MakeSprite(name, layer, kPixelsPerUnit);
}

Sprite Bomb() {
  const Vec2 body{kCentre.x - 2, kCentre.y + 3};
  Shape bomb = [body](Vec2 p) {
    float ball = CircleSdf(p, body, 11);
    float cap =
        RoundedBoxSdf(Rotate(p - Vec2{body.x + 7, body.y - 8}, -0.785f), {0, 0}, {3.5f, 3}, 1);
    return Union(ball, cap);
  };
  Shape fuse = [body](Vec2 p) {
    return CapsuleSdf(p, {body.x + 9, body.y - 11}, {body.x + 13, body.y - 15}, 1.5f);
  };
  // A white outline of the bomb and its fuse, filled in charcoal below.
  Shape outline = [&](Vec2 p) { return Union(bomb(p) - 1.5f, fuse(p)); };
  return Capsule("bomb", Rgb(232, 64, 58), outline, [=](Layer& layer) {
    Fill(layer, bomb, [&](Vec2 p, float d) {
      float light = BevelLight(bomb, p, d, 5);
      return Lighten(Rgb(48, 44, 56), light > 0 ? 0.35f * light : 0.4f * light);
    });
    FillFlat(
        layer,
        [&](Vec2 p) {
          return EllipseSdf(p, {body.x - 4, body.y - 4}, {3.2f, 2.2f});
        },
        Rgb(200, 200, 215));
    // The lit fuse: a yellow spark with an orange heart.
    Vec2 spark{body.x + 15, body.y - 17};
    std::vector<Vec2> star = StarCorners(spark, 6.5f, 2.5f, 4);
    FillFlat(
        layer, [&](Vec2 p) { return PolygonSdf(p, star); }, Rgb(255, 236, 120));
    FillFlat(
        layer, [&](Vec2 p) { return CircleSdf(p, spark, 2); }, Rgb(255, 150, 40));
  });
}

Sprite Bullets() {
  Shape icon = [](Vec2 p) {
    float d = 1e9f;
    for (float x : {kCentre.x - 7, kCentre.x + 7}) {
      float shell = RoundedBoxSdf(p, {x, kCentre.y + 4}, {4.5f, 8}, 1);
      float nose = EllipseSdf(p, {x, kCentre.y - 4}, {4.5f, 9});
      float casing = RoundedBoxSdf(p, {x, kCentre.y + 11.5f}, {5.5f, 2}, 0.8f);
      d = Union(d, Union(Union(shell, nose), casing));
    }
    return d;
  };
  return Capsule("bullets", Rgb(58, 128, 240), icon);
}

Sprite Fireball() {
  Shape flame = [](Vec2 p) {
    float ball = CircleSdf(p, {kCentre.x, kCentre.y + 4}, 10);
    float tip = PolygonSdf(p, {{kCentre.x - 9.5f, kCentre.y + 1},
                               {kCentre.x + 2, kCentre.y - 17},
                               {kCentre.x + 9.5f, kCentre.y + 1}});
    float lick = PolygonSdf(p, {{kCentre.x - 10, kCentre.y + 3},
                                {kCentre.x - 10, kCentre.y - 9},
                                {kCentre.x - 4, kCentre.y - 2}});
    return SmoothUnion(SmoothUnion(ball, tip, 3), lick, 3);
  };
  return Capsule("fireball", Rgb(255, 138, 24), flame, [](Layer& layer) {
    // The hot core of the flame.
    Shape core = [](Vec2 p) {
      return SmoothUnion(CircleSdf(p, {kCentre.x + 0.5f, kCentre.y + 7}, 5),
                         PolygonSdf(p, {{kCentre.x - 4.5f, kCentre.y + 6},
                                        {kCentre.x + 2, kCentre.y - 5},
                                        {kCentre.x + 5.5f, kCentre.y + 6}}),
                         2);
    };
    FillFlat(layer, core, Rgb(255, 196, 40));
  });
}

Sprite Multiballs() {
  Shape icon = [](Vec2 p) {
    float top = CircleSdf(p, {kCentre.x, kCentre.y - 6}, 6.5f);
    float left = CircleSdf(p, {kCentre.x - 8, kCentre.y + 7}, 6.5f);
    float right = CircleSdf(p, {kCentre.x + 8, kCentre.y + 7}, 6.5f);
    return Union(top, Union(left, right));
  };
  return Capsule("multiballs", Rgb(60, 196, 92), icon, [](Layer& layer) {
    // A dark gap between the three balls keeps them separate at small sizes.
    for (Vec2 c : {Vec2{kCentre.x, kCentre.y - 6}, Vec2{kCentre.x - 8, kCentre.y + 7},
                   Vec2{kCentre.x + 8, kCentre.y + 7}}) {
      FillFlat(
          layer, [c](Vec2 p) { return Outline(CircleSdf(p, c, 6.5f), 0.7f); },
          Color{0.1f, 0.4f, 0.2f, 0.7f});
      FillFlat(
          layer,
          [c](Vec2 p) {
            return CircleSdf(p, {c.x - 2, c.y - 2}, 1.8f);
          },
          Rgb(200, 255, 210));
    }
  });
}

Sprite FastForward() {
  Shape icon = [](Vec2 p) {
    float d = 1e9f;
    for (float x : {kCentre.x - 11, kCentre.x + 2}) {
      d = Union(
          d, PolygonSdf(p, {{x, kCentre.y - 9}, {x + 12, kCentre.y}, {x, kCentre.y + 9}}) - 1.5f);
    }
    return d;
  };
  return Capsule("fastforward", Rgb(156, 84, 234), icon);
}

}  // namespace

SpriteAtlas BuildPowerUpAtlas() {
  SpriteAtlas atlas("powerups");
  atlas.Add(Bomb());
  atlas.Add(Bullets());
  atlas.Add(Fireball());
  atlas.Add(Multiballs());
  atlas.Add(FastForward());
  return atlas;
}

}  // namespace brickfall
