#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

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

bool SameQuad(const QuadDraw& a, const QuadDraw& b) {
  return a.texture == b.texture && a.origin.x == b.origin.x && a.origin.y == b.origin.y &&
         a.axisU.x == b.axisU.x && a.axisU.y == b.axisU.y && a.axisV.x == b.axisV.x &&
         a.axisV.y == b.axisV.y && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a && a.blend == b.blend &&
         a.light == b.light;
}

bool SameColor(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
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
  bool lit = true;
  /// A sprite drawn as in the frame before: it is in the layer.
  bool still = false;
  /// A moving picture drawn within the exact regions only.
  bool exact = false;
  QuadDraw quad;               // a sprite's
  std::size_t first = 0;       // a particle system's quads or a trail's vertices
  std::size_t count = 0;
  BlendMode blend = BlendMode::kAlpha;  // a trail's
  Box bounds;
};

bool Renderer::Box::Overlaps(const Box& other) const {
  return !empty() && !other.empty() && left < other.right && other.left < right &&
         top < other.bottom && other.top < bottom;
}

Renderer::Box Renderer::Box::Union(const Box& other) const {
  if (empty()) return other;
  if (other.empty()) return *this;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

Renderer::Renderer() : rasterizer_(frame_), dot_(MakeDot()) {}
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

void Renderer::SceneUnloading(Engine& engine, Scene& scene) {
  (void)engine;
  (void)scene;
  // The next scene's components count their serials from the start again.
  layerValid_ = false;
  layerMembers_.clear();
}

Color Renderer::LitTint(bool lit, Color tint) const {
  if (!lit || !lighting_ || !lightMap_.isUniform()) return tint;
  Color light = lightMap_.uniform();
  return {tint.r * light.r, tint.g * light.g, tint.b * light.b, tint.a};
}

bool Renderer::IsLit(const WorldItem& item) {
  return item.lit;
}

void Renderer::Render(Engine& engine) {
  if (drawing_) Draw(engine);
}

void Renderer::Draw(Engine& engine) {
  const Screen& screen = engine.screen();
  if (screen.width <= 0 || screen.height <= 0) return;
  if (frame_.width != screen.width || frame_.height != screen.height) {
    frame_ = Bitmap(screen.width, screen.height);
    layer_ = Bitmap(screen.width, screen.height);
    layerValid_ = false;
  }
  stats_ = {};
  outerWidth_ = screen.OuterWidth();
  rasterizer_.SetTarget(frame_);
  rasterizer_.BeginFrame();
  Scene& scene = engine.scene();
  const Camera* camera = Camera::Main(scene);
  const View view = ViewOf(camera, screen);

  BuildLightMap(scene, view);
  CollectWorld(scene, view);
  DrawWorld(camera);
  DrawCanvases(scene, engine.log());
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

Renderer::Box Renderer::BoundsOf(const QuadDraw& quad) const {
  const Vec2 o = quad.origin, u = quad.axisU, v = quad.axisV;
  const float xs[4] = {o.x, o.x + u.x, o.x + v.x, o.x + u.x + v.x};
  const float ys[4] = {o.y, o.y + u.y, o.y + v.y, o.y + u.y + v.y};
  auto clampX = [&](float value) { return int(std::clamp(value, 0.0f, float(frame_.width))); };
  auto clampY = [&](float value) { return int(std::clamp(value, 0.0f, float(frame_.height))); };
  return {clampX(std::floor(*std::min_element(xs, xs + 4))),
          clampY(std::floor(*std::min_element(ys, ys + 4))),
          clampX(std::ceil(*std::max_element(xs, xs + 4))),
          clampY(std::ceil(*std::max_element(ys, ys + 4)))};
}

Renderer::Box Renderer::BoundsOf(const Vertex* vertices, std::size_t count) const {
  if (count == 0) return {};
  float minX = vertices[0].position.x, maxX = minX;
  float minY = vertices[0].position.y, maxY = minY;
  for (std::size_t i = 1; i < count; ++i) {
    minX = std::min(minX, vertices[i].position.x);
    maxX = std::max(maxX, vertices[i].position.x);
    minY = std::min(minY, vertices[i].position.y);
    maxY = std::max(maxY, vertices[i].position.y);
  }
  auto clampX = [&](float value) { return int(std::clamp(value, 0.0f, float(frame_.width))); };
  auto clampY = [&](float value) { return int(std::clamp(value, 0.0f, float(frame_.height))); };
  return {clampX(std::floor(minX)), clampY(std::floor(minY)), clampX(std::ceil(maxX)),
          clampY(std::ceil(maxY))};
}

void Renderer::CollectWorld(const Scene& scene, const View& view) {
  // Sprites, particle systems and trails together, in drawing order: by sorting order, then
  // farther first, then in creation order.
  items_.clear();
  particleQuads_.clear();
  particleBounds_.clear();
  trailVertices_.clear();
  for (SpriteRenderer* sprite : scene.ComponentsOf<SpriteRenderer>()) {
    if (!sprite->isActiveAndEnabled() || sprite->sprite.empty()) continue;
    WorldItem item;
    item.order = sprite->sortingOrder;
    item.z = sprite->gameObject().position().z;
    item.serial = sprite->creationSerial();
    item.component = sprite;
    item.lit = sprite->lit;
    if (!QuadOf(view, *sprite, item.quad)) continue;
    SpriteRenderer::DrawnAs& drawn = sprite->drawnAs;
    item.still = drawn.valid && drawn.order == item.order && drawn.z == item.z &&
                 SameQuad(drawn.quad, item.quad);
    drawn.valid = true;
    drawn.quad = item.quad;
    drawn.order = item.order;
    drawn.z = item.z;
    item.bounds = BoundsOf(item.quad);
    items_.push_back(item);
  }
  for (const ParticleSystem* system : scene.ComponentsOf<ParticleSystem>()) {
    if (!system->isActiveAndEnabled() || system->particleCount() <= 0) continue;
    WorldItem item;
    item.order = system->sortingOrder;
    item.z = system->gameObject().position().z;
    item.serial = system->creationSerial();
    item.kind = WorldItem::Kind::kParticles;
    item.component = system;
    item.lit = system->lit;
    CollectParticles(view, *system, item);
    items_.push_back(item);
  }
  for (const TrailRenderer* trail : scene.ComponentsOf<TrailRenderer>()) {
    if (!trail->isActiveAndEnabled() || trail->points().size() < 2) continue;
    if (trail->widthMultiplier <= 0 || trail->time <= 0) continue;
    WorldItem item;
    item.order = trail->sortingOrder;
    item.z = trail->gameObject().position().z;
    item.serial = trail->creationSerial();
    item.kind = WorldItem::Kind::kTrail;
    item.component = trail;
    item.lit = trail->lit;
    CollectTrail(view, *trail, item);
    items_.push_back(item);
  }
  std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });
  particleExact_.assign(particleQuads_.size(), false);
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

void Renderer::DrawWorld(const Camera* camera) {
  // The background colour is part of the world and lit with it; a first picture that covers
  // the whole frame with a solid colour stands in for it. With point lights, everything up to
  // the first unlit picture is drawn plain and then multiplied by the light in one pass; lit
  // pictures after that read the light per pixel.
  const bool lightPass = lighting_ && !lightMap_.isUniform();
  std::size_t first = 0;
  backgroundIsQuad_ = false;
  if (!items_.empty() && items_[0].kind == WorldItem::Kind::kSprite &&
      rasterizer_.FillsTarget(items_[0].quad)) {
    backgroundIsQuad_ = true;
    backgroundQuad_ = items_[0].quad;
    first = 1;
  } else {
    backgroundColor_ = LitTint(true, camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  }
  // The pictures drawn before the light pass: the layer and the moving pictures over it.
  std::size_t end = first;
  while (end < items_.size() && !(lightPass && !IsLit(items_[end]))) ++end;
  for (const WorldItem& item : items_) {
    if (item.kind == WorldItem::Kind::kSprite) ++stats_.sprites;
    if (item.kind == WorldItem::Kind::kTrail) ++stats_.trails;
  }
  stats_.particles = int(particleQuads_.size());
  UpdateLayer(first, end);
  ComposeWorld(first, end);
  if (!lightPass) return;
  lightMap_.Apply(frame_);
  const std::uint32_t* light = lightMap_.Pixels();
  for (std::size_t i = end; i < items_.size(); ++i) {
    WorldItem& item = items_[i];
    if (item.lit) {
      item.quad.light = light;
      for (std::size_t k = 0; k < item.count && item.kind == WorldItem::Kind::kParticles; ++k) {
        particleQuads_[item.first + k].light = light;
      }
    }
    DrawItem(i, false);
  }
}

void Renderer::DrawBackground() {
  if (backgroundIsQuad_) {
    rasterizer_.DrawQuad(backgroundQuad_);
  } else {
    rasterizer_.Fill(backgroundColor_);
  }
}

void Renderer::DrawItem(std::size_t index, bool onlyLoose) {
  const WorldItem& item = items_[index];
  switch (item.kind) {
    case WorldItem::Kind::kSprite:
      if (!(onlyLoose && item.exact)) rasterizer_.DrawQuad(item.quad);
      break;
    case WorldItem::Kind::kParticles:
      for (std::size_t k = item.first; k < item.first + item.count; ++k) {
        if (!(onlyLoose && particleExact_[k])) rasterizer_.DrawQuad(particleQuads_[k]);
      }
      break;
    case WorldItem::Kind::kTrail: {
      if (onlyLoose && item.exact) break;
      const Vertex* v = trailVertices_.data() + item.first;
      const std::uint32_t* light = item.lit ? item.quad.light : nullptr;
      for (std::size_t i = 0; i + 1 < item.count; ++i) {
        const Vertex& left = v[2 * i];
        const Vertex& right = v[2 * i + 1];
        const Vertex& nextLeft = v[2 * i + 2];
        const Vertex& nextRight = v[2 * i + 3];
        rasterizer_.DrawTriangle(left, right, nextRight, item.blend, light);
        rasterizer_.DrawTriangle(left, nextRight, nextLeft, item.blend, light);
      }
      break;
    }
  }
}

void Renderer::AddBox(std::vector<Box>& boxes, Box box) {
  if (box.empty()) return;
  // Whatever the new box overlaps joins it, until it overlaps nothing.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (!boxes[i].Overlaps(box)) continue;
      box = box.Union(boxes[i]);
      boxes[i] = boxes.back();
      boxes.pop_back();
      merged = true;
      break;
    }
  }
  if (boxes.size() >= kMaxBoxes) {
    for (const Box& other : boxes) box = box.Union(other);
    boxes.clear();
  }
  boxes.push_back(box);
}

void Renderer::UpdateLayer(std::size_t first, std::size_t end) {
  // What the layer holds now: the sprites drawn as in the frame before, by serial.
  stillNow_.clear();
  for (std::size_t i = first; i < end; ++i) {
    if (items_[i].still) stillNow_.push_back({items_[i].serial, items_[i].bounds});
  }
  std::sort(stillNow_.begin(), stillNow_.end(),
            [](const Member& a, const Member& b) { return a.serial < b.serial; });
  stats_.stillSprites = int(stillNow_.size());
  dirty_.clear();
  const bool sameBackground =
      layerBackgroundIsQuad_ == backgroundIsQuad_ &&
      (backgroundIsQuad_ ? SameQuad(layerBackgroundQuad_, backgroundQuad_)
                         : SameColor(layerBackgroundColor_, backgroundColor_));
  if (!layerValid_ || !sameBackground) {
    dirty_.push_back({0, 0, frame_.width, frame_.height});
  } else {
    // A sprite that came or went; one in both was drawn the same way in both frames.
    std::size_t a = 0, b = 0;
    while (a < layerMembers_.size() || b < stillNow_.size()) {
      if (b == stillNow_.size() ||
          (a < layerMembers_.size() && layerMembers_[a].serial < stillNow_[b].serial)) {
        AddBox(dirty_, layerMembers_[a++].bounds);
      } else if (a == layerMembers_.size() || stillNow_[b].serial < layerMembers_[a].serial) {
        AddBox(dirty_, stillNow_[b++].bounds);
      } else {
        ++a, ++b;
      }
    }
  }
  layerMembers_.swap(stillNow_);
  layerValid_ = true;
  layerBackgroundIsQuad_ = backgroundIsQuad_;
  layerBackgroundQuad_ = backgroundQuad_;
  layerBackgroundColor_ = backgroundColor_;
  if (dirty_.empty()) return;
  rasterizer_.SetTarget(layer_);
  for (const Box& box : dirty_) {
    stats_.layerPixelsRedrawn += box.area();
    rasterizer_.SetClip(box.left, box.top, box.right, box.bottom);
    DrawBackground();
    for (std::size_t i = first; i < end; ++i) {
      if (items_[i].still) DrawItem(i, false);
    }
  }
  rasterizer_.ResetClip();
  rasterizer_.SetTarget(frame_);
}

void Renderer::ComposeWorld(std::size_t first, std::size_t end) {
  std::memcpy(frame_.rgba.data(), layer_.rgba.data(), frame_.rgba.size());
  // Where a moving picture lies under an unmoving one drawn after it, the region is drawn
  // whole; the bounds of every unmoving sprite after each item find them quickly.
  stillAfter_.assign(items_.size() + 1, Box{});
  for (std::size_t i = end; i-- > first;) {
    stillAfter_[i] = items_[i].still ? stillAfter_[i + 1].Union(items_[i].bounds)
                                     : stillAfter_[i + 1];
  }
  exact_.clear();
  auto under = [&](std::size_t index, const Box& box) {
    if (!box.Overlaps(stillAfter_[index + 1])) return false;
    for (std::size_t j = index + 1; j < end; ++j) {
      if (items_[j].still && items_[j].bounds.Overlaps(box)) return true;
    }
    return false;
  };
  // Marks the moving parts that go into exact regions: under an unmoving picture, or (`join`)
  // overlapping a region already made. True when one was marked.
  auto mark = [&](bool join) {
    bool marked = false;
    auto joins = [&](std::size_t index, const Box& box) {
      if (!join) return under(index, box);
      for (const Box& region : exact_) {
        if (region.Overlaps(box)) return true;
      }
      return false;
    };
    for (std::size_t i = first; i < end; ++i) {
      WorldItem& item = items_[i];
      if (item.still) continue;
      if (item.kind == WorldItem::Kind::kParticles) {
        for (std::size_t k = item.first; k < item.first + item.count; ++k) {
          if (particleExact_[k] || !joins(i, particleBounds_[k])) continue;
          particleExact_[k] = true;
          AddBox(exact_, particleBounds_[k]);
          marked = true;
        }
      } else if (!item.exact && joins(i, item.bounds)) {
        item.exact = true;
        AddBox(exact_, item.bounds);
        marked = true;
      }
    }
    return marked;
  };
  if (mark(false)) {
    // A moving picture drawn over the layer must not cross a region drawn whole.
    for (int round = 0; round < 64 && mark(true); ++round) {
    }
  }
  for (const Box& box : exact_) {
    stats_.exactPixels += box.area();
    rasterizer_.SetClip(box.left, box.top, box.right, box.bottom);
    DrawBackground();
    for (std::size_t i = first; i < end; ++i) DrawItem(i, false);
  }
  rasterizer_.ResetClip();
  for (std::size_t i = first; i < end; ++i) {
    if (!items_[i].still) DrawItem(i, true);
  }
}

void Renderer::DrawCanvases(const Scene& scene, Log& log) {
  // The user interface on top, unlit: the root canvases by sorting order, then creation order.
  canvases_.clear();
  for (const Canvas* canvas : scene.ComponentsOf<Canvas>()) {
    if (canvas->isActiveAndEnabled() && IsRootCanvas(*canvas)) canvases_.push_back(canvas);
  }
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  stats_.canvases = int(canvases_.size());
  CanvasPainter painter(rasterizer_, textures_, fonts_, log);
  for (const Canvas* canvas : canvases_) painter.Paint(*canvas);
}

bool Renderer::QuadOf(const View& view, SpriteRenderer& sprite, QuadDraw& quad) {
  quad.texture = textures_.Get(sprite.sprite.bitmap, sprite.drawnAs.texture);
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
  quad.color = LitTint(sprite.lit, sprite.color);
  quad.blend = sprite.blend;
  quad.light = nullptr;
  return true;
}

void Renderer::CollectParticles(const View& view, const ParticleSystem& system, WorldItem& item) {
  item.first = particleQuads_.size();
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
    quad.color = LitTint(system.lit, color);
    quad.blend = system.blend;
    particleQuads_.push_back(quad);
    Box bounds = BoundsOf(quad);
    particleBounds_.push_back(bounds);
    item.bounds = item.bounds.Union(bounds);
  }
  item.count = particleQuads_.size() - item.first;
}

void Renderer::CollectTrail(const View& view, const TrailRenderer& trail, WorldItem& item) {
  const auto& points = trail.points();
  const std::size_t count = points.size();
  item.first = trailVertices_.size();
  item.count = count;
  item.blend = trail.blend;
  for (std::size_t i = 0; i < count; ++i) {
    float t = std::clamp(points[i].age / trail.time, 0.0f, 1.0f);
    float width =
        (trail.startWidth + (trail.endWidth - trail.startWidth) * t) * trail.widthMultiplier;
    Color color = LitTint(trail.lit, Mix(trail.startColor, trail.endColor, t));
    Vec2 before = points[i == 0 ? 0 : i - 1].position;
    Vec2 after = points[i + 1 < count ? i + 1 : i].position;
    Vec2 along = (after - before).Normalized();
    Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f);
    trailVertices_.push_back({view.ToPixels(points[i].position + side), color});
    trailVertices_.push_back({view.ToPixels(points[i].position - side), color});
  }
  item.bounds = BoundsOf(trailVertices_.data() + item.first, 2 * count);
}

}  // namespace engine
