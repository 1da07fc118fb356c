// One frame of a full play scene at 540 × 960: a lit background, 150 brick sprites, a ball with
// its glow and trail, three point lights, background particles and a head-up display with
// shadowed labels. With BRICKFALL_RENDER_DEMO naming a file, the frame is also written there as
// a PNG to look at.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/shadow.hpp"
#include "engine/ui/text_label.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

/// A white rounded rectangle with smooth edges, a little lighter at the top: a brick to tint.
std::shared_ptr<const engine::Bitmap> RoundedBrick(int width, int height, float radius) {
  // Builds the shape from a signed distance: each pixel centre is measured against the outline,
  // negative inside and positive outside, and both opacity and shading come from that one number.
  auto bitmap = std::make_shared<engine::Bitmap>(width, height);
  const float margin = 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // The nearest point of the inner core, the rectangle shrunk by margin and radius. For 128 ×
      // 64 with radius 14 the core runs from 16 to 112 across and 16 to 48 down, so the corner
      // pixel centre (0.5, 0.5) is measured from (16, 16): about 21.9 − 14 = 7.9 pixels outside.
      float cx = std::clamp(px, margin + radius, width - margin - radius);
      float cy = std::clamp(py, margin + radius, height - margin - radius);
      float distance = std::hypot(px - cx, py - cy) - radius;
      // A ramp one pixel wide smooths the edge: opaque half a pixel inside the outline, 0.5 on it,
      // transparent half a pixel outside.
      float alpha = std::clamp(0.5f - distance, 0.0f, 1.0f);
      // Two factors darken the white: a fall from 1 at the top to 0.75 at the bottom, and a rim
      // that starts at 0.8 on the outline and reaches 1 six pixels in. A core pixel at py 32.5 of
      // 64 with radius 14 gets 0.873 × 1, stored as 222.
      float shade = 1.0f - 0.25f * (py / height);
      float rim = std::clamp(-distance / 6.0f, 0.0f, 1.0f);
      shade *= 0.8f + 0.2f * rim;
      std::uint8_t* p = bitmap->at(x, y);
      p[0] = p[1] = p[2] = std::uint8_t(shade * 255);
      // Adding 0.5 rounds to the nearest byte instead of cutting down; full opacity gives 255.5,
      // which still truncates to 255.
      p[3] = std::uint8_t(alpha * 255 + 0.5f);
    }
  }
  return bitmap;
}

// A white disc with the same one-pixel soft edge. Its radius is two pixels less than half the
// size, 30 for a size of 64, which leaves a transparent border so the edge is not cut off by the
// bitmap.
std::shared_ptr<const engine::Bitmap> Disc(int size) {
  auto bitmap = std::make_shared<engine::Bitmap>(size, size);
  float half = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float distance = std::hypot(x + 0.5f - half, y + 0.5f - half) - (half - 2);
      std::uint8_t* p = bitmap->at(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = std::uint8_t(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255 + 0.5f);
    }
  }
  return bitmap;
}

/// A white spot fading out from its centre: a glow.
std::shared_ptr<const engine::Bitmap> Glow(int size) {
  auto bitmap = std::make_shared<engine::Bitmap>(size, size);
  float half = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Falls in a straight line from 1 at the centre to 0 at half the size, and the clamp keeps
      // the corners, which lie farther out, at 0. Squaring it below makes the spot fade softly
      // into its edge: halfway out, 0.5 becomes 0.25, stored as 64.
      float t = std::clamp(1 - std::hypot(x + 0.5f - half, y + 0.5f - half) / half, 0.0f, 1.0f);
      std::uint8_t* p = bitmap->at(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = std::uint8_t(t * t * 255 + 0.5f);
    }
  }
  return bitmap;
}

// Adds a rect whose two anchors share one point, so the size is given by `size` alone. The
// reference comes back so that a caller can still move an anchor, as the top bar does.
engine::RectTransform& Place(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

// Makes a child object with a bold label in a fixed 600 × 120 box and a shadow on the same object.
// Alignment and colour are left to the caller, through the returned label.
engine::TextLabel& Label(engine::Scene& scene, GameObject& parent, const std::string& text,
                         Vec2 anchor, Vec2 position, float fontSize) {
  GameObject& object = scene.CreateObject("label", &parent);
  Place(object, anchor, position, {600, 120});
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = fontSize;
  label.bold = true;
  auto& shadow = object.AddComponent<engine::Shadow>();
  shadow.color = {0.1f, 0.05f, 0.2f, 0.6f};
  return label;
}

/// Builds the play scene; `lights` adds the global and point lights.
void BuildScene(engine::Engine& e, bool lights) {
  engine::Scene& scene = e.scene();
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.backgroundColor = Color::FromBytes(20, 16, 40);

  const Color accent = Color::FromBytes(90, 200, 255);
  GameObject& background = scene.CreateObject("bg-sprite");
  background.SetPosition({0, 0, 5});
  auto& bg = background.AddComponent<engine::SpriteRenderer>();
  bg.sprite.bitmap = RoundedBrick(64, 64, 0);
  bg.sprite.pixelsPerUnit = 6;
  bg.color = Color::FromBytes(60, 52, 110);
  // The sorting orders set in this scene are -10 for the background, -5 for the particles, 4 for
  // the trail, 5 for the ball and 6 for the glow; the bricks keep the component's default.
  bg.sortingOrder = -10;

  static const Color kPalette[] = {
      Color::FromBytes(235, 80, 90),   Color::FromBytes(250, 160, 60),
      Color::FromBytes(250, 220, 80),  Color::FromBytes(110, 210, 100),
      Color::FromBytes(70, 180, 230),  Color::FromBytes(150, 110, 230),
      Color::FromBytes(240, 120, 200), Color::FromBytes(240, 240, 240)};
  // One bitmap serves all 150 bricks and only the tint differs. At 256 pixels per unit it measures
  // 0.5 × 0.25 units, so the steps of 0.52 and 0.27 below leave gaps of 0.02.
  auto brick = RoundedBrick(128, 64, 14);
  GameObject& container = scene.CreateObject("level-container");
  for (int row = 0; row < 15; ++row) {
    for (int column = 0; column < 10; ++column) {
      GameObject& object = scene.CreateObject("brick", &container);
      // Subtracting 4.5 centres the ten columns on x = 0, from -2.34 to 2.34; the fifteen rows go
      // down from y = 3.6 to -0.18.
      object.SetPosition({(column - 4.5f) * 0.52f, 3.6f - row * 0.27f, 1});
      auto& sprite = object.AddComponent<engine::SpriteRenderer>();
      sprite.sprite.bitmap = brick;
      sprite.sprite.pixelsPerUnit = 256;
      // Integer division groups neighbours into patches and the last term breaks them up. Row 14,
      // column 7 gives 7 + 2 + 2 = 11, which the final % 8 wraps to colour 3.
      sprite.color = kPalette[(row / 2 + column / 3 + (row * column) % 3) % 8];
    }
  }

  GameObject& ball = scene.CreateObject("ball");
  ball.SetPosition({0.3f, -1.8f, 0});
  auto& ballSprite = ball.AddComponent<engine::SpriteRenderer>();
  ballSprite.sprite.bitmap = Disc(64);
  ballSprite.sprite.pixelsPerUnit = 640;
  ballSprite.color = accent;
  ballSprite.sortingOrder = 5;
  auto& trail = ball.AddComponent<engine::TrailRenderer>();
  trail.time = 0.5f;
  // As wide as the ball's bitmap, 64 pixels at 640 per unit, so the trail leaves the ball at its
  // full width.
  trail.startWidth = 0.1f;
  trail.startColor = accent.WithAlpha(0.4f);
  trail.endColor = accent.WithAlpha(0);
  trail.sortingOrder = 4;
  // A child of the ball, so the glow, and the light added to it below, follow the ball as
  // RunFrames moves it.
  GameObject& glow = scene.CreateObject("glow", &ball);
  auto& glowSprite = glow.AddComponent<engine::SpriteRenderer>();
  glowSprite.sprite.bitmap = Glow(64);
  glowSprite.sprite.pixelsPerUnit = 110;
  glowSprite.color = accent.WithAlpha(0.6f);
  glowSprite.lit = false;
  glowSprite.blend = engine::BlendMode::kAdditive;
  glowSprite.sortingOrder = 6;

  if (lights) {
    // Only this light sets its type; the three others rely on the component's default and differ
    // in colour, radius and strength.
    auto& global = scene.CreateObject("global-scene-light").AddComponent<engine::Light2D>();
    global.type = engine::Light2D::Type::kGlobal;
    global.intensity = 0.35f;
    auto& ballLight = glow.AddComponent<engine::Light2D>();
    ballLight.color = accent;
    ballLight.pointLightOuterRadius = 1.6f;
    ballLight.pointLightInnerRadius = 0.1f;
    GameObject& lamp = scene.CreateObject("level-light");
    lamp.SetPosition({-1.6f, 2.4f, 0});
    auto& lampLight = lamp.AddComponent<engine::Light2D>();
    lampLight.color = Color::FromBytes(255, 230, 190);
    lampLight.intensity = 0.9f;
    lampLight.pointLightOuterRadius = 2.6f;
    lampLight.pointLightInnerRadius = 0.4f;
    GameObject& spot = scene.CreateObject("level-light");
    spot.SetPosition({2.2f, 0.6f, 0});
    auto& spotLight = spot.AddComponent<engine::Light2D>();
    spotLight.color = Color::FromBytes(255, 120, 200);
    spotLight.intensity = 0.7f;
    spotLight.pointLightOuterRadius = 1.8f;
  }

  GameObject& specks = scene.CreateObject("bg-particles");
  // The object stays inactive until its particle system is fully set up, so it first becomes
  // active with these settings and not the defaults.
  specks.SetActive(false);
  auto& particles = specks.AddComponent<engine::ParticleSystem>();
  particles.shape = engine::ParticleSystem::Shape::kBox;
  particles.shapeSize = {6, 10};
  particles.rateOverTime = 12;
  particles.startLifetimeMin = 6;
  particles.startLifetimeMax = 10;
  particles.startSpeedMin = 0.05f;
  particles.startSpeedMax = 0.2f;
  particles.startSizeMin = 0.08f;
  particles.startSizeMax = 0.25f;
  particles.fadeIn = 0.2f;
  particles.sortingOrder = -5;
  particles.SetStartColor(accent.WithAlpha(0.3f), Color{1, 0.55f, 0.25f, 0.3f});
  specks.SetActive(true);
  // Advances the particles before the first frame, so that the drawn scene is already populated.
  // At a rate of 12, with lives from 6 to 10, births and deaths balance at somewhere between 72
  // and 120 particles.
  particles.Simulate(130);

  GameObject& hud = scene.CreateObject("canvas");
  hud.AddComponent<engine::Canvas>();
  GameObject& bar = scene.CreateObject("top-bar", &hud);
  auto& barRect = Place(bar, {0, 1}, {0, -90}, {0, 180});
  // Pulling the second anchor to the right corner stretches the bar across the canvas, which is
  // why its own width is 0. The offset of -90 is half its height of 180.
  barRect.anchorMax = {1, 1};
  bar.AddComponent<engine::Image>().color = {0.05f, 0.04f, 0.12f, 0.7f};
  // 330 is half the label's width of 600 plus an inset of 30; the right-hand label mirrors it.
  Label(scene, bar, "12/150", {0, 0.5f}, {330, 0}, 64).alignment =
      engine::TextLabel::Alignment::kLeft;
  Label(scene, bar, "x3 ♥", {1, 0.5f}, {-330, 0}, 64).alignment =
      engine::TextLabel::Alignment::kRight;
  GameObject& meter = scene.CreateObject("score-bar", &hud);
  Place(meter, {0.5f, 0}, {0, 140}, {700, 40});
  meter.AddComponent<engine::Image>().color = Color::FromBytes(209, 183, 165);
  GameObject& fill = scene.CreateObject("fill", &meter);
  // The offset of 150 is half the width of 300, so the fill starts at the meter's left end and
  // covers 300 of its 700.
  Place(fill, {0, 0.5f}, {150, 0}, {300, 40});
  fill.AddComponent<engine::Image>().color = Color::FromBytes(255, 203, 0);
  Label(scene, hud, "Level 7\nBreak every brick!", {0.5f, 0.5f}, {0, -300}, 56).color = {1, 1, 1,
                                                                                         0.9f};
}

// Moves the ball along a curve, one step of 1/60 s per frame, so that its trail has a path to
// draw. BuildScene must have run first, since the ball is looked up by name and used unchecked.
void RunFrames(engine::Engine& e, int frames) {
  GameObject* ball = e.scene().Find("ball");
  for (int i = 0; i < frames; ++i) {
    float t = i / 60.0f;
    ball->SetPosition({0.3f + 1.2f * std::sin(t * 3), -1.8f + 0.8f * std::cos(t * 2.3f), 0});
    e.Frame(1.0 / 60);
  }
}

// The body of both benchmarks. Building the scene and running it in happen before the timed loop,
// and the loop calls only Render, without advancing the scene, so game logic stays out of the
// figure.
void RenderFrame(benchmark::State& state, bool lights) {
  engine::Engine e;
  e.log().SetEcho(false);
  auto& renderer = e.AddSystem(std::make_unique<engine::Renderer>());
  // /kept:1 keeps what did not change from the frame before (only the particles and the trail
  // are drawn again); /kept:0 draws every frame whole.
  renderer.SetIncremental(state.range(0) != 0);
  BuildScene(e, lights);
  // Thirty frames make half a second, the trail's whole lifetime.
  RunFrames(e, 30);
  for (auto _ : state) {
    renderer.Render(e);
    benchmark::DoNotOptimize(renderer.frame().rgba.data());
  }
  // Read after the loop, so the counters describe what the renderer counted at its last render.
  state.counters["sprites"] = renderer.stats().sprites;
  state.counters["particles"] = renderer.stats().particles;
  state.counters["pointLights"] = renderer.stats().pointLights;
  // Written after timing has ended, so the file costs the measurement nothing; the unlit scene
  // does not write one.
  if (const char* path = std::getenv("BRICKFALL_RENDER_DEMO"); path && lights) {
    renderer.Screenshot(path);
  }
}

void BM_RenderPlaySceneLit(benchmark::State& state) {
  RenderFrame(state, true);
}
void BM_RenderPlaySceneUnlit(benchmark::State& state) {
  RenderFrame(state, false);
}

// Each Arg reaches RenderFrame as state.range(0), so a scene is measured first with incremental
// drawing and then with whole frames.
BENCHMARK(BM_RenderPlaySceneLit)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPlaySceneUnlit)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
