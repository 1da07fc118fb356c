/*
 * Derives two particle colours from the level's accent and starts the background with them. The
 * accent is turned into hue, saturation and value, has its hue moved by half a turn, and comes
 * back as the second colour. The value stays on the 0–255 scale until the finished colours are
 * divided by 255.
 */
#include "playfield/level_room_bg_particles.hpp"

#include <algorithm>
#include <cmath>

#include "common/calm_motion.hpp"
#include "engine/core/engine.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {

struct Hsv {
  float h = 0;  ///< 0 to 1
  float s = 0;  ///< 0 to 1
  float v = 0;  ///< on the scale of the colour it came from
};

Hsv ToHsv(float r, float g, float b) {
  float max = std::max({r, g, b});
  float min = std::min({r, g, b});
  float delta = max - min;
  Hsv hsv;
  hsv.v = max;
  if (max <= 0 || delta <= 0) return hsv;  // black or grey: no hue
  hsv.s = delta / max;
  float h;
  if (r == max) {
    h = (g - b) / delta;
  } else if (g == max) {
    h = 2 + (b - r) / delta;
  } else {
    h = 4 + (r - g) / delta;
  }
  h /= 6;
  // Red as the largest with more blue than green gives a negative hue: (255, 0, 128) yields about
  // -0.084, which becomes 0.916.
  if (h < 0) h += 1;
  hsv.h = h;
  return hsv;
}

/// Back to red, green and blue on the value's scale, without clamping.
engine::Vec3 FromHsv(Hsv hsv) {
  if (hsv.s <= 0) return {hsv.v, hsv.v, hsv.v};
  float sector = hsv.h * 6;
  int index = int(std::floor(sector)) % 6;
  float f = sector - std::floor(sector);
  float p = hsv.v * (1 - hsv.s);
  float q = hsv.v * (1 - hsv.s * f);
  float t = hsv.v * (1 - hsv.s * (1 - f));
  switch (index) {
    case 0:
      return {hsv.v, t, p};
    case 1:
      return {q, hsv.v, p};
    case 2:
      return {p, hsv.v, t};
    case 3:
      return {p, q, hsv.v};
    case 4:
      return {t, p, hsv.v};
    default:
      return {hsv.v, p, q};
  }
}

}  // namespace

std::pair<engine::Color, engine::Color> LevelRoomBgParticles::Colors(const LevelColor& accent) {
  const float r = accent[0], g = accent[1], b = accent[2];
  engine::Color first{r / 255, g / 255, b / 255, kAlpha};
  Hsv hsv = ToHsv(r, g, b);
  // Orange (255, 128, 0) has hue 0.084; half a turn gives 0.584, and the result is (0, 127, 255).
  // A grey has no saturation, so both colours come out the same.
  hsv.h = std::fmod(hsv.h + 0.5f, 1.0f);
  engine::Vec3 turned = FromHsv(hsv);
  engine::Color second{turned.x / 255, turned.y / 255, turned.z / 255, kAlpha};
  return {first, second};
}

void LevelRoomBgParticles::OnStart() {
  engine::ParticleSystem* particles = bgParticles.Get();
  if (!particles) return;
  // Without a selected level the accent is white, as everywhere else.
  LevelColor accent{255, 255, 255};
  if (SceneValues::selectedLevel) accent = SceneValues::selectedLevel->bcolor;
  auto [first, second] = Colors(accent);
  particles->SetStartColor(first, second);
  // The colours are set first, so that the particles born in the pre-run carry them.
  CalmMotion::StartFigures(engine(), *particles, kPrewarmSeconds);
}

}  // namespace brickfall
