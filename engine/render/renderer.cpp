#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/png.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/canvas_painter.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/rasterizer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

namespace {

constexpr int kDotSize = 64;

Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float radians = degrees / kDegreesPerRadian;
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color Times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// A white disc whose alpha falls off smoothly toward its rim: the default particle.
std::shared_ptr<const Bitmap> MakeDot() {
  auto dot = std::make_shared<Bitmap>(kDotSize, kDotSize);
  float half = kDotSize * 0.5f;
  for (int y = 0; y < kDotSize; ++y) {
    for (int x = 0; x < kDotSize; ++x) {
      float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
      float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      float alpha = std::min(1.0f, t * 2.5f);
      std::uint8_t* p = dot->at(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = std::uint8_t(alpha * alpha * (3 - 2 * alpha) * 255.0f + 0.5f);
    }
  }
  return dot;
}

bool IsRootCanvas(const Canvas& canvas) {
  for (const GameObject* at = canvas.gameObject().parent(); at; at = at->parent()) {
    if (at->GetComponent<Canvas>()) return false;
  }
  return true;
}

}  // namespace

/// The main camera's mapping from world units to framebuffer pixels (origin top left, y down).
struct Renderer::View {
  Vec2 centre;
  float pixelsPerUnit = 1;
  float width = 0;
  float height = 0;

  Vec2 ToPixels(Vec2 world) const {
    return {(world.x - centre.x) * pixelsPerUnit + width * 0.5f,
            height * 0.5f - (world.y - centre.y) * pixelsPerUnit};
  }
  Vec2 ToPixelVector(Vec2 world) const {
    return {world.x * pixelsPerUnit, -world.y * pixelsPerUnit};
  }
};

struct Renderer::WorldItem {
  enum class Kind { kSprite, kParticles, kTrail };
  int order = 0;
  float z = 0;
  std::uint64_t serial = 0;  // creation order
  Kind kind = Kind::kSprite;
  const Component* component = nullptr;
};

Renderer::Renderer() : dot_(MakeDot()) {}
Renderer::~Renderer() = default;

bool Renderer::Screenshot(const std::string& path) const {
  if (outerWidth_ > frame_.width) return WritePng(path, Letterbox(frame_, outerWidth_));
  return WritePng(path, frame_);
}

void Renderer::LateUpdate(Engine& engine) {
  float seconds = engine.time().deltaTime;
  Scene& scene = engine.scene();
  for (ParticleSystem* system : scene.ComponentsOf<ParticleSystem>()) {
    if (system->isActiveAndEnabled()) system->Advance(seconds);
  }
  for (TrailRenderer* trail : scene.ComponentsOf<TrailRenderer>()) {
    if (trail->isActiveAndEnabled()) trail->Record(seconds);
  }
}

const std::uint32_t* Renderer::LightFor(bool lit, Color& tint) {
  if (!lit || !lighting_) return nullptr;
  if (lightMap_.isUniform()) {
    Color light = lightMap_.uniform();
    tint = {tint.r * light.r, tint.g * light.g, tint.b * light.b, tint.a};
    return nullptr;
  }
  // Before the light pass the world is drawn plain and lit all at once by it.
  return lightApplied_ ? lightMap_.Pixels() : nullptr;
}

bool Renderer::IsLit(const WorldItem& item) {
  switch (item.kind) {
    case WorldItem::Kind::kSprite:
      return static_cast<const SpriteRenderer*>(item.component)->lit;
    case WorldItem::Kind::kParticles:
      return static_cast<const ParticleSystem*>(item.component)->lit;
    case WorldItem::Kind::kTrail:
      return static_cast<const TrailRenderer*>(item.component)->lit;
  }
  return true;
}

void Renderer::Render(Engine& engine) {
  if (drawing_) Draw(engine);
}

void Renderer::Draw(Engine& engine) {
  const Screen& screen = engine.screen();
  if (screen.width <= 0 || screen.height <= 0) return;
  if (frame_.width != screen.width || frame_.height != screen.height) {
    frame_ = Bitmap(screen.width, screen.height);
  }
  stats_ = {};
  outerWidth_ = screen.OuterWidth();
  Rasterizer rasterizer(frame_);
  Scene& scene = engine.scene();
  const Camera* camera = Camera::Main(scene);
  const View view = ViewOf(camera, screen);

  CollectWorld(scene);
  BuildLightMap(scene, view);
  DrawWorld(rasterizer, view, camera);
  DrawCanvases(rasterizer, scene, engine.log());
  textures_.EndFrame();
}

Renderer::View Renderer::ViewOf(const Camera* camera, const Screen& screen) {
  View view;
  view.width = float(screen.width);
  view.height = float(screen.height);
  float orthographicSize = camera ? camera->orthographicSize : 5.0f;
  view.centre = camera ? camera->gameObject().position().xy() : Vec2{};
  view.pixelsPerUnit = view.height / (2.0f * std::max(orthographicSize, 1e-4f));
  return view;
}

void Renderer::CollectWorld(const Scene& scene) {
  // Sprites, particle systems and trails together, in drawing order: by sorting order, then
  // farther first, then in creation order.
  items_.clear();
  auto add = [&](const Component& component, int order, WorldItem::Kind kind) {
    items_.push_back(
        {order, component.gameObject().position().z, component.creationSerial(), kind, &component});
  };
  for (const SpriteRenderer* sprite : scene.ComponentsOf<SpriteRenderer>()) {
    if (sprite->isActiveAndEnabled() && !sprite->sprite.empty()) {
      add(*sprite, sprite->sortingOrder, WorldItem::Kind::kSprite);
    }
  }
  for (const ParticleSystem* system : scene.ComponentsOf<ParticleSystem>()) {
    if (system->isActiveAndEnabled() && system->particleCount() > 0) {
      add(*system, system->sortingOrder, WorldItem::Kind::kParticles);
    }
  }
  for (const TrailRenderer* trail : scene.ComponentsOf<TrailRenderer>()) {
    if (trail->isActiveAndEnabled() && trail->points().size() >= 2) {
      add(*trail, trail->sortingOrder, WorldItem::Kind::kTrail);
    }
  }
  std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });
}

void Renderer::BuildLightMap(const Scene& scene, const View& view) {
  // The global lights everywhere, the point lights around them; a scene without a global light
  // is drawn unlit.
  Color ambient{0, 0, 0, 1};
  lighting_ = false;
  for (const Light2D* light : scene.ComponentsOf<Light2D>()) {
    if (!light->isActiveAndEnabled() || light->type != Light2D::Type::kGlobal) continue;
    lighting_ = true;
    ambient.r += light->color.r * light->intensity;
    ambient.g += light->color.g * light->intensity;
    ambient.b += light->color.b * light->intensity;
  }
  lightMap_.Begin(int(view.width), int(view.height), lighting_ ? ambient : Color{1, 1, 1, 1});
  if (lighting_) {
    for (const Light2D* light : scene.ComponentsOf<Light2D>()) {
      if (!light->isActiveAndEnabled() || light->type != Light2D::Type::kPoint ||
          light->intensity <= 0) {
        continue;
      }
      LightMap::PointLight point;
      point.centre = view.ToPixels(light->gameObject().position().xy());
      point.outerRadius = light->pointLightOuterRadius * view.pixelsPerUnit;
      point.innerRadius = light->pointLightInnerRadius * view.pixelsPerUnit;
      point.color = {light->color.r * light->intensity, light->color.g * light->intensity,
                     light->color.b * light->intensity, 1};
      lightMap_.AddPoint(point);
    }
  }
  lightMap_.End();
  stats_.pointLights = lightMap_.pointCount();
}

void Renderer::DrawWorld(Rasterizer& rasterizer, const View& view, const Camera* camera) {
  // The background colour is part of the world and lit with it; a first picture that covers
  // the whole frame with a solid colour stands in for it. With point lights, everything up to
  // the first unlit picture is drawn plain and then multiplied by the light in one pass; lit
  // pictures after that read the light per pixel.
  const bool lightPass = lighting_ && !lightMap_.isUniform();
  lightApplied_ = false;
  std::size_t first = 0;
  if (!items_.empty() && items_[0].kind == WorldItem::Kind::kSprite) {
    QuadDraw quad;
    const auto& sprite = static_cast<const SpriteRenderer&>(*items_[0].component);
    if (QuadOf(view, sprite, quad) && rasterizer.FillsTarget(quad)) {
      rasterizer.DrawQuad(quad);
      ++stats_.sprites;
      first = 1;
    }
  }
  if (first == 0) {
    Color background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    LightFor(true, background);
    rasterizer.Clear(background);
  }
  // A window's sides continue the frame's edge columns (Letterbox; a window stretches them with
  // filtering, which reads the column next to each too): only the background and the light
  // reach those two columns, so nothing crossing the field's edge streaks across the sides.
  constexpr int kSideColumns = 2;
  const bool sides = outerWidth_ > frame_.width && frame_.width > 2 * kSideColumns;
  if (sides) rasterizer.SetClip(kSideColumns, 0, frame_.width - kSideColumns, frame_.height);
  for (std::size_t i = first; i < items_.size(); ++i) {
    const WorldItem& item = items_[i];
    if (lightPass && !lightApplied_ && !IsLit(item)) {
      lightMap_.Apply(frame_);
      lightApplied_ = true;
    }
    switch (item.kind) {
      case WorldItem::Kind::kSprite:
        DrawSprite(rasterizer, view, static_cast<const SpriteRenderer&>(*item.component));
        break;
      case WorldItem::Kind::kParticles:
        DrawParticles(rasterizer, view, static_cast<const ParticleSystem&>(*item.component));
        break;
      case WorldItem::Kind::kTrail:
        DrawTrail(rasterizer, view, static_cast<const TrailRenderer&>(*item.component));
        break;
    }
  }
  if (lightPass && !lightApplied_) lightMap_.Apply(frame_);
  lightApplied_ = true;
  if (sides) rasterizer.ResetClip();
}

void Renderer::DrawCanvases(Rasterizer& rasterizer, const Scene& scene, Log& log) {
  // The user interface on top, unlit: the root canvases by sorting order, then creation order.
  std::vector<const Canvas*> canvases;
  for (const Canvas* canvas : scene.ComponentsOf<Canvas>()) {
    if (canvas->isActiveAndEnabled() && IsRootCanvas(*canvas)) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  stats_.canvases = int(canvases.size());
  CanvasPainter painter(rasterizer, textures_, fonts_, log);
  for (const Canvas* canvas : canvases) painter.Paint(*canvas);
}

bool Renderer::QuadOf(const View& view, const SpriteRenderer& sprite, QuadDraw& quad) {
  quad.texture = textures_.Get(sprite.sprite.bitmap);
  if (!quad.texture) return false;
  const GameObject& object = sprite.gameObject();
  Vec3 scale = object.lossyScale();
  float rotation = object.rotation();
  Vec2 size = sprite.sprite.size();
  float width = size.x * scale.x;
  float height = size.y * scale.y;
  Vec2 pivot = sprite.sprite.pivot;
  Vec2 corner{-pivot.x * width, (1 - pivot.y) * height};
  quad.origin = view.ToPixels(object.position().xy() + Rotate(corner, rotation));
  quad.axisU = view.ToPixelVector(Rotate({width, 0}, rotation));
  quad.axisV = view.ToPixelVector(Rotate({0, -height}, rotation));
  quad.color = sprite.color;
  quad.blend = sprite.blend;
  quad.light = LightFor(sprite.lit, quad.color);
  return true;
}

void Renderer::DrawSprite(Rasterizer& rasterizer, const View& view, const SpriteRenderer& sprite) {
  QuadDraw quad;
  if (!QuadOf(view, sprite, quad)) return;
  rasterizer.DrawQuad(quad);
  ++stats_.sprites;
}

void Renderer::DrawParticles(Rasterizer& rasterizer, const View& view,
                             const ParticleSystem& system) {
  const auto& bitmap = system.sprite.empty() ? dot_ : system.sprite.bitmap;
  const Texture* texture = textures_.Get(bitmap);
  if (!texture) return;
  float aspect = float(bitmap->height) / float(bitmap->width);
  Vec2 base = system.worldSpace ? Vec2{} : system.gameObject().position().xy();
  for (const ParticleSystem::Particle& particle : system.particles()) {
    float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    Color color = Times(particle.color, Mix(Color{1, 1, 1, 1}, system.endColor, t));
    if (system.fadeIn > 0 && t < system.fadeIn) color.a *= t / system.fadeIn;
    if (color.a <= 0) continue;
    float size = particle.size * (1 + (system.endSize - 1) * t);
    float width = size, height = size * aspect;
    QuadDraw quad;
    quad.texture = texture;
    quad.origin = view.ToPixels(base + particle.position +
                                Rotate({-width * 0.5f, height * 0.5f}, particle.rotation));
    quad.axisU = view.ToPixelVector(Rotate({width, 0}, particle.rotation));
    quad.axisV = view.ToPixelVector(Rotate({0, -height}, particle.rotation));
    quad.color = color;
    quad.blend = system.blend;
    quad.light = LightFor(system.lit, quad.color);
    rasterizer.DrawQuad(quad);
    ++stats_.particles;
  }
}

void Renderer::DrawTrail(Rasterizer& rasterizer, const View& view, const TrailRenderer& trail) {
  const auto& points = trail.points();
  std::size_t count = points.size();
  if (count < 2 || trail.widthMultiplier <= 0 || trail.time <= 0) return;
  std::vector<Vertex> left(count), right(count);
  const std::uint32_t* light = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    float t = std::clamp(points[i].age / trail.time, 0.0f, 1.0f);
    float width =
        (trail.startWidth + (trail.endWidth - trail.startWidth) * t) * trail.widthMultiplier;
    Color color = Mix(trail.startColor, trail.endColor, t);
    light = LightFor(trail.lit, color);
    Vec2 before = points[i == 0 ? 0 : i - 1].position;
    Vec2 after = points[i + 1 < count ? i + 1 : i].position;
    Vec2 along = (after - before).Normalized();
    Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f);
    left[i] = {view.ToPixels(points[i].position + side), color};
    right[i] = {view.ToPixels(points[i].position - side), color};
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {
    rasterizer.DrawTriangle(left[i], right[i], right[i + 1], trail.blend, light);
    rasterizer.DrawTriangle(left[i], right[i + 1], left[i + 1], trail.blend, light);
  }
  ++stats_.trails;
}

}  // namespace engine
