/*
 * Draws a scene's sprites, particles, trails and light into a layer that outlives the frame, lays
 * the user interface over it, and touches just the tiles that changed. Each frame runs in a fixed
 * order: the light map, then the world's items, which take their tints from it, then the marking
 * and redrawing of changed tiles in the layer. Canvas calls are recorded rather than drawn. At the
 * end the changed parts of the layer are copied to the target and the recorded calls replayed
 * there. The comparison rests on state saved from the last frame, which two flags, one for the
 * layer and one for the target, declare usable or not.
 */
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

// Side in pixels of the square picture that MakeDot fills.
constexpr int kDotSize = 64;

// Turns counter-clockwise in world units (y up): (1, 0) by 90 degrees becomes (0, 1). An angle of
// zero returns the vector untouched, so unrotated pictures keep exactly axis-aligned edges.
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float radians = degrees / kDegreesPerRadian;
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Does not clamp `t`, so callers keep it within 0 to 1; at 0 the result is `a`.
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
      // Offsets are taken at the pixel's centre and scaled so that the rim of the disc lies at
      // distance 1.
      float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
      // 1 at the centre and 0 at the rim; the corners lie farther out than the rim, and the clamp
      // keeps them at 0.
      float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // Full strength until `t` falls to 0.4, so the inner 60% of the radius is solid and the rest
      // fades.
      float alpha = std::min(1.0f, t * 2.5f);
      std::uint8_t* p = dot->at(x, y);
      p[0] = p[1] = p[2] = 255;
      // An S-shaped curve that is flat at both ends, so neither the solid core nor the rim shows
      // an edge. Halfway, alpha 0.5 gives 0.25 * 2 = 0.5, stored as 128.
      p[3] = std::uint8_t(alpha * alpha * (3 - 2 * alpha) * 255.0f + 0.5f);
    }
  }
  return dot;
}

// Compares exactly, with no tolerance, and textures and light by pointer: the smallest movement
// counts as a change and gets its pixels redrawn.
bool SameQuad(const QuadDraw& a, const QuadDraw& b) {
  return a.texture == b.texture && a.origin.x == b.origin.x && a.origin.y == b.origin.y &&
         a.axisU.x == b.axisU.x && a.axisU.y == b.axisU.y && a.axisV.x == b.axisV.x &&
         a.axisV.y == b.axisV.y && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a && a.blend == b.blend &&
         a.light == b.light && a.lightTop == b.lightTop;
}

bool SameColor(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Looks at every ancestor, not just the parent, so a canvas nested several objects deep is still
// left out of the list DrawCanvases paints from.
bool IsRootCanvas(const Canvas& canvas) {
  for (const GameObject* at = canvas.gameObject().parent(); at; at = at->parent()) {
    if (at->GetComponent<Canvas>()) return false;
  }
  return true;
}

}  // namespace

/// The main camera's mapping from world units to framebuffer pixels (origin top left, y down).
struct Renderer::View {
  // The world point shown in the middle of the frame.
  Vec2 centre;
  float pixelsPerUnit = 1;
  float width = 0;
  float height = 0;

  // In an 800 by 600 frame at 60 pixels per unit, centred on the world's origin, world (1, 1)
  // lands at (460, 240): y is subtracted because rows count downwards.
  Vec2 ToPixels(Vec2 world) const {
    return {(world.x - centre.x) * pixelsPerUnit + width * 0.5f,
            height * 0.5f - (world.y - centre.y) * pixelsPerUnit};
  }
  // For directions and edge lengths: scales and flips y like ToPixels but leaves out the centre,
  // which would shift an axis as if it were a point.
  Vec2 ToPixelVector(Vec2 world) const {
    return {world.x * pixelsPerUnit, -world.y * pixelsPerUnit};
  }
};

// One entry of the drawing order. The three kinds share the struct so that a single sort can
// interleave them; bulk data of particles and trails stays in shared arrays and is reached through
// `first` and `count`.
struct Renderer::WorldItem {
  enum class Kind { kSprite, kParticles, kTrail };
  int order = 0;
  float z = 0;
  std::uint64_t serial = 0;  // creation order
  Kind kind = Kind::kSprite;
  const Component* component = nullptr;
  bool lit = true;
  /// A sprite drawn as in the frame before.
  bool still = false;
  // A trail uses its `light` and `lightTop` too, which Redraw sets for lit items after the light
  // pass.
  QuadDraw quad;          // a sprite's
  std::size_t first = 0;  // a particle system's quads or a trail's vertices
  // For a particle system the number of quads, for a trail the number of points, each of which
  // owns two vertices. It stays 0 for a sprite.
  std::size_t count = 0;
  BlendMode blend = BlendMode::kAlpha;  // a trail's
  // Framebuffer pixels, cut to the frame. An item whose bounds stay empty is skipped by DrawItem.
  Box bounds;
};

// Right and bottom edges are exclusive, so boxes that merely touch do not overlap: columns 0 to 10
// and 10 to 20 share no pixel.
bool Renderer::Box::Overlaps(const Box& other) const {
  return !empty() && !other.empty() && left < other.right && other.left < right &&
         top < other.bottom && other.top < bottom;
}

// An empty box adds nothing. Without these checks, a box still at its starting value would stretch
// the union towards its own coordinates.
Renderer::Box Renderer::Box::Union(const Box& other) const {
  if (empty()) return other;
  if (other.empty()) return *this;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

Renderer::Renderer() : dot_(MakeDot()) {}
Renderer::~Renderer() = default;

// When the window is wider than the frame, the picture is widened to the outer width first, so the
// file shows the sides as well.
bool Renderer::Screenshot(const std::string& path) const {
  const Bitmap& picture = frame();
  if (outerWidth_ > picture.width) return WritePng(path, Letterbox(picture, outerWidth_));
  return WritePng(path, picture);
}

// The old output's pixels must still be readable during this call, because the last frame may have
// to be copied out of them.
void Renderer::SetOutput(const PixelTarget& output) {
  if (output == output_) return;
  // frame() is called for its side effect of copying the pixels into `frame_`. Emptying `target_`
  // then keeps later calls from reading the old output, and makes the next Draw see a different
  // target and compose the whole frame.
  if (drewIntoOutput()) {
    // The last frame stays readable after the output goes (a window's surface that is resized).
    frame();
    target_ = {};
  }
  output_ = output;
}

// Copies on the first call after a frame drawn into the output; later calls return the same copy
// until the next Draw. A frame drawn straight into `frame_` needs no copying.
const Bitmap& Renderer::frame() const {
  // A frame drawn into the output is read back from it, in a Bitmap's byte order.
  if (frameFromOutput_ && !target_.empty()) {
    if (frame_.width != target_.width || frame_.height != target_.height) {
      frame_ = Bitmap(target_.width, target_.height);
    }
    for (int y = 0; y < target_.height; ++y) {
      const std::uint8_t* from = target_.row(y);
      std::uint8_t* to = frame_.at(0, y);
      for (int x = 0; x < target_.width; ++x, from += 4, to += 4) {
        // Red and blue trade places when the output keeps blue first; green and alpha sit at the
        // same offsets in both orders.
        to[0] = from[target_.blueFirst ? 2 : 0];
        to[1] = from[1];
        to[2] = from[target_.blueFirst ? 0 : 2];
        to[3] = from[3];
      }
    }
    // Marks the copy as done, so that further calls do not read the output again.
    frameFromOutput_ = false;
  }
  return frame_;
}

// Ages particles and trails apart from drawing, so they keep moving while `drawing_` is off. Draw
// then reads the state reached here without advancing it.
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
  // Makes the next ComposeFrame rebuild the whole frame instead of comparing its calls with those
  // recorded for the old scene.
  frameValid_ = false;
  lastSprites_.clear();
  lastLoose_.clear();
}

// Light that is the same everywhere is multiplied into the tint here, which saves a pass over the
// pixels. Light that varies leaves the tint alone, since Redraw applies it per pixel; doing both
// would darken the picture twice. Alpha is never scaled.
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

// The order of the steps matters: the target and byte order are settled before textures are
// fetched, and the saved state is invalidated before anything is compared with it.
void Renderer::Draw(Engine& engine) {
  const Screen& screen = engine.screen();
  // A frame without area draws nothing and leaves the previous picture, statistics and saved state
  // as they were.
  if (screen.width <= 0 || screen.height <= 0) return;
  // Into the output when it is of the frame's size (a window's surface), else into frame_.
  const bool intoOutput =
      !output_.empty() && output_.width == screen.width && output_.height == screen.height;
  const bool blueFirst = intoOutput && output_.blueFirst;
  if (!intoOutput && (frame_.width != screen.width || frame_.height != screen.height)) {
    frame_ = Bitmap(screen.width, screen.height);
  }
  const PixelTarget target = intoOutput ? output_ : PixelTarget::Of(frame_);
  // The layer carries its pixels over from frame to frame, so a new size or byte order makes them
  // useless and the world has to be redrawn whole.
  if (layer_.width != screen.width || layer_.height != screen.height ||
      blueFirst != layerBlueFirst_) {
    layer_ = Bitmap(screen.width, screen.height);
    layerBlueFirst_ = blueFirst;
    layerValid_ = false;
  }
  // A different target does not hold the last frame's pixels, so patching just the changes would
  // leave the rest stale. The layer is separate and stays usable.
  if (!(target == target_)) frameValid_ = false;
  target_ = target;
  frameFromOutput_ = intoOutput;
  width_ = screen.width;
  height_ = screen.height;
  // The rasterizer mixes texture and light pixels with the target's as they are, so both sources
  // must follow its byte order before any quad is built.
  textures_.SetBlueFirst(blueFirst);
  lightMap_.SetBlueFirst(blueFirst);
  // Without incremental drawing both the layer and the frame are rebuilt every time.
  if (!incremental_) layerValid_ = frameValid_ = false;
  stats_ = {};
  outerWidth_ = screen.OuterWidth();
  rasterizer_.SetTarget(target_);
  // Texture rows prepared in earlier frames are kept while their textures are.
  rasterizer_.BeginFrame(textures_.evictions());
  Scene& scene = engine.scene();
  const Camera* camera = Camera::Main(scene);
  const View view = ViewOf(camera, screen);

  // The light map comes first because CollectWorld bakes uniform light into the tints through
  // LitTint.
  BuildLightMap(scene, view);
  CollectWorld(scene, view);
  DrawWorld(camera);
  DrawCanvases(scene, engine.log());
  ComposeFrame();
  // Comes last because the quads and recorded calls hold plain texture pointers until ComposeFrame
  // has replayed them.
  textures_.EndFrame();
}

// Without a camera the view is centred on the world's origin and shows 5 units above and below it.
Renderer::View Renderer::ViewOf(const Camera* camera, const Screen& screen) {
  View view;
  view.width = float(screen.width);
  view.height = float(screen.height);
  float orthographicSize = camera ? camera->orthographicSize : 5.0f;
  view.centre = camera ? camera->gameObject().position().xy() : Vec2{};
  // `orthographicSize` is half the visible height: 720 rows at size 5 give 720 / 10 = 72 pixels
  // per unit. The lower limit keeps a zero or negative size from dividing by zero or turning the
  // picture over.
  view.pixelsPerUnit = view.height / (2.0f * std::max(orthographicSize, 1e-4f));
  return view;
}

// Rounds outwards so that partly covered pixels count. A quad beside the frame collapses: in a
// frame 800 wide, x from 810 to 830 becomes 800 to 800, which overlaps nothing.
Renderer::Box Renderer::BoundsOf(const QuadDraw& quad) const {
  const Vec2 o = quad.origin, u = quad.axisU, v = quad.axisV;
  const float xs[4] = {o.x, o.x + u.x, o.x + v.x, o.x + u.x + v.x};
  const float ys[4] = {o.y, o.y + u.y, o.y + v.y, o.y + u.y + v.y};
  // Clamps while still in floating point, because converting a value beyond the range of int is
  // undefined.
  auto clampX = [&](float value) { return int(std::clamp(value, 0.0f, float(width_))); };
  auto clampY = [&](float value) { return int(std::clamp(value, 0.0f, float(height_))); };
  return {clampX(std::floor(*std::min_element(xs, xs + 4))),
          clampY(std::floor(*std::min_element(ys, ys + 4))),
          clampX(std::ceil(*std::max_element(xs, xs + 4))),
          clampY(std::ceil(*std::max_element(ys, ys + 4)))};
}

// Same rounding and clamping as for a quad, over any number of vertices; no vertices give the
// default box.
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
  auto clampX = [&](float value) { return int(std::clamp(value, 0.0f, float(width_))); };
  auto clampY = [&](float value) { return int(std::clamp(value, 0.0f, float(height_))); };
  return {clampX(std::floor(minX)), clampY(std::floor(minY)), clampX(std::ceil(maxX)),
          clampY(std::ceil(maxY))};
}

// Fills `items_` afresh each frame. The tints are final here except for light that varies over the
// frame.
void Renderer::CollectWorld(const Scene& scene, const View& view) {
  // Sprites, particle systems and trails together, in drawing order: by sorting order, then
  // farther first, then in creation order.
  items_.clear();
  // Kept in step with `particleBounds_`: the same index means the same particle in both.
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
    // A sprite without a texture is left out altogether, so MarkChanges treats it as gone.
    if (!QuadOf(view, *sprite, item.quad)) continue;
    if (incremental_) {
      // A renderer that draws every frame whole leaves the notes to the one that does not.
      SpriteRenderer::DrawnAs& drawn = sprite->drawnAs;
      // Must be worked out before the note is overwritten below. A sprite hidden for a while may
      // still match its old note; MarkChanges catches that, because its serial is missing from the
      // last frame's list. The quad is noted before Redraw gives it light, so light pointers never
      // make it differ.
      item.still = drawn.by == this && drawn.valid && drawn.order == item.order &&
                   drawn.z == item.z && SameQuad(drawn.quad, item.quad);
      drawn.by = this;
      drawn.valid = true;
      drawn.quad = item.quad;
      drawn.order = item.order;
      drawn.z = item.z;
    }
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
    // One point makes no piece of ribbon; it takes two.
    if (!trail->isActiveAndEnabled() || trail->points().size() < 2) continue;
    // CollectTrail divides by `time`, so zero must not get that far.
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
  // std::sort does not keep equal elements in place, so the serial settles ties; otherwise
  // overlapping pictures of equal order and depth could swap between frames.
  std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });
}

// Leaves behind `lighting_` and the finished light map, on which LitTint and DrawWorld base their
// choices.
void Renderer::BuildLightMap(const Scene& scene, const View& view) {
  // The global lights everywhere, the point lights around them; a scene without a global light
  // is drawn unlit.
  Color ambient{0, 0, 0, 1};
  lighting_ = false;
  for (const Light2D* light : scene.ComponentsOf<Light2D>()) {
    if (!light->isActiveAndEnabled() || light->type != Light2D::Type::kGlobal) continue;
    // Set by the light's presence, not its strength: a global light of zero intensity gives a
    // black scene, not an unlit one.
    lighting_ = true;
    // Global lights add up: white ones of intensity 0.5 and 0.25 give an ambient of 0.75.
    ambient.r += light->color.r * light->intensity;
    ambient.g += light->color.g * light->intensity;
    ambient.b += light->color.b * light->intensity;
  }
  lightMap_.Begin(int(view.width), int(view.height), lighting_ ? ambient : Color{1, 1, 1, 1});
  // Point lights count only beside a global light; without one the map stays plain white.
  if (lighting_) {
    for (const Light2D* light : scene.ComponentsOf<Light2D>()) {
      if (!light->isActiveAndEnabled() || light->type != Light2D::Type::kPoint ||
          light->intensity <= 0) {
        continue;
      }
      LightMap::PointLight point;
      // Centre and radii go through the same view as the sprites, so light stays in place over
      // them at any zoom.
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

// Splits the sorted items into a background, those before the light pass, `first` to `end`, and
// those after it. With point lights and the order lit, lit, unlit, lit behind a plain background
// colour, `first` is 0 and `end` is 2: the unlit item is drawn after the pass and the last one
// reads the light itself.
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
    // Tinted as a lit picture, so uniform light darkens the background along with the world.
    // Without a camera it is black.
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
  // Marking must come first: Redraw draws just the tiles marked here.
  MarkChanges(end, lightPass);
  Redraw(first, end, lightPass);
}

// Both ways cover the current clip with an opaque colour, which wipes the region's old contents
// and lets translucent items blend afresh. It must therefore run before any item.
void Renderer::DrawBackground() {
  if (backgroundIsQuad_) {
    rasterizer_.DrawQuad(backgroundQuad_);
  } else {
    rasterizer_.Fill(backgroundColor_);
  }
}

// The bounds tests save work; the clip set by Redraw is what keeps pixels inside the box.
void Renderer::DrawItem(std::size_t index, const Box& box) {
  const WorldItem& item = items_[index];
  if (!item.bounds.Overlaps(box)) return;
  switch (item.kind) {
    case WorldItem::Kind::kSprite:
      rasterizer_.DrawQuad(item.quad);
      break;
    case WorldItem::Kind::kParticles:
      for (std::size_t k = item.first; k < item.first + item.count; ++k) {
        if (particleBounds_[k].Overlaps(box)) rasterizer_.DrawQuad(particleQuads_[k]);
      }
      break;
    // Vertices come in pairs, one from each side of the ribbon, and neighbouring pairs form a
    // piece of two triangles sharing a diagonal. Three points give six vertices and two pieces,
    // starting at vertices 0 and 2.
    case WorldItem::Kind::kTrail: {
      const Vertex* v = trailVertices_.data() + item.first;
      for (std::size_t i = 0; i + 1 < item.count; ++i) {
        const Vertex& left = v[2 * i];
        const Vertex& right = v[2 * i + 1];
        const Vertex& nextLeft = v[2 * i + 2];
        const Vertex& nextRight = v[2 * i + 3];
        if (!BoundsOf(v + 2 * i, 4).Overlaps(box)) continue;
        rasterizer_.DrawTriangle(left, right, nextRight, item.blend, item.quad.light,
                                 item.quad.lightTop);
        rasterizer_.DrawTriangle(left, nextRight, nextLeft, item.blend, item.quad.light,
                                 item.quad.lightTop);
      }
      break;
    }
  }
}

// A light centred at x = 100 with an outer radius of 20 reaches from 77 to 123.
Renderer::Box Renderer::BoundsOf(const LightMap::PointLight& light) const {
  // The light is worked out on every other pixel and row and blended between: a sample's change
  // reaches the pixels beside it.
  constexpr float kBlend = 3;
  const float reach = light.outerRadius + kBlend;
  auto clampX = [&](float value) { return int(std::clamp(value, 0.0f, float(width_))); };
  auto clampY = [&](float value) { return int(std::clamp(value, 0.0f, float(height_))); };
  return {clampX(std::floor(light.centre.x - reach)), clampY(std::floor(light.centre.y - reach)),
          clampX(std::ceil(light.centre.x + reach)), clampY(std::ceil(light.centre.y + reach))};
}

// Expects a box inside the frame, as the BoundsOf methods make it: the tile indices are not
// checked against the grid.
void Renderer::Mark(const Box& box) {
  if (box.empty()) return;
  // The right edge is exclusive, so the last column is `right - 1`; without that, a box ending on
  // a tile border would mark the next tile too.
  const int x0 = box.left / kTile, x1 = (box.right - 1) / kTile;
  const int y0 = box.top / kTile, y1 = (box.bottom - 1) / kTile;
  for (int y = y0; y <= y1; ++y) {
    std::uint8_t* row = tiles_.data() + std::size_t(y) * std::size_t(tilesWide_);
    std::fill(row + x0, row + x1 + 1, std::uint8_t(1));
  }
}

// Compares this frame's world with the saved one and marks the tiles that may differ, then saves
// this one. Marking too much costs time; marking too little would leave stale pixels in the layer.
void Renderer::MarkChanges(std::size_t end, bool lightPass) {
  // Rounds up so that a partial tile at the right or bottom edge is counted.
  tilesWide_ = (width_ + kTile - 1) / kTile;
  tilesHigh_ = (height_ + kTile - 1) / kTile;
  tiles_.assign(std::size_t(tilesWide_) * std::size_t(tilesHigh_), 0);
  // This frame's sprites by serial, and the places of its particles and trail pieces.
  sprites_.clear();
  loose_.clear();
  for (const WorldItem& item : items_) {
    if (item.kind == WorldItem::Kind::kSprite) {
      sprites_.push_back({item.serial, item.bounds, item.still});
      if (item.still) ++stats_.stillSprites;
    } else if (item.kind == WorldItem::Kind::kParticles) {
      // Particles and trail pieces have no identity from frame to frame, so just their places are
      // kept.
      loose_.insert(loose_.end(), particleBounds_.begin() + std::ptrdiff_t(item.first),
                    particleBounds_.begin() + std::ptrdiff_t(item.first + item.count));
    } else {
      const Vertex* v = trailVertices_.data() + item.first;
      for (std::size_t i = 0; i + 1 < item.count; ++i) loose_.push_back(BoundsOf(v + 2 * i, 4));
    }
  }
  // The comparison below walks both lists in step and needs them by serial; `items_` is in drawing
  // order.
  std::sort(sprites_.begin(), sprites_.end(),
            [](const Member& a, const Member& b) { return a.serial < b.serial; });
  // Names the item at which the light pass falls, 0 for none. If it moves, other pictures come
  // under the pass, so the whole layer is redrawn.
  const std::uint64_t firstAfterLight = lightPass && end < items_.size() ? items_[end].serial : 0;
  // Everything here affects the whole frame. The test of `layerValid_` also keeps boxes saved at
  // another frame size from being marked in this grid.
  const bool sameWhole = layerValid_ && lastBackgroundIsQuad_ == backgroundIsQuad_ &&
                         (backgroundIsQuad_ ? SameQuad(lastBackgroundQuad_, backgroundQuad_)
                                            : SameColor(lastBackgroundColor_, backgroundColor_)) &&
                         lastLighting_ == lighting_ &&
                         SameColor(lastAmbient_, lightMap_.ambient()) &&
                         lastFirstAfterLight_ == firstAfterLight && lastSides_ == SidesShown();
  if (!sameWhole) {
    Mark({0, 0, width_, height_});
  } else {
    // A sprite that came, went or changed, where it was and where it is; one drawn the same
    // way in both frames changed nothing.
    std::size_t a = 0, b = 0;
    // A merge by serial: with 1, 2, 4 last time and 2, 3, 4 now, 1 is marked where it was, 3 where
    // it is, and 2 and 4 only if they are not still.
    while (a < lastSprites_.size() || b < sprites_.size()) {
      if (b == sprites_.size() ||
          (a < lastSprites_.size() && lastSprites_[a].serial < sprites_[b].serial)) {
        Mark(lastSprites_[a++].bounds);
      } else if (a == lastSprites_.size() || sprites_[b].serial < lastSprites_[a].serial) {
        Mark(sprites_[b++].bounds);
      } else {
        if (!sprites_[b].still) {
          Mark(lastSprites_[a].bounds);
          Mark(sprites_[b].bounds);
        }
        ++a, ++b;
      }
    }
    // Old places are marked to uncover what lay beneath, new ones to draw there, whether or not
    // anything moved.
    for (const Box& box : lastLoose_) Mark(box);
    for (const Box& box : loose_) Mark(box);
    // Point lights that moved or changed, where they were and where they are.
    const auto& lights = lightMap_.points();
    // Lights are matched by position in the list. Removing an early one shifts the rest, which
    // then count as changed: more is redrawn, but nothing is missed.
    for (std::size_t i = 0; i < std::max(lights.size(), lastLights_.size()); ++i) {
      const bool before = i < lastLights_.size(), now = i < lights.size();
      if (before && now) {
        const LightMap::PointLight& was = lastLights_[i];
        const LightMap::PointLight& is = lights[i];
        if (was.centre.x == is.centre.x && was.centre.y == is.centre.y &&
            was.innerRadius == is.innerRadius && was.outerRadius == is.outerRadius &&
            SameColor(was.color, is.color)) {
          continue;
        }
      }
      if (before) Mark(BoundsOf(lastLights_[i]));
      if (now) Mark(BoundsOf(lights[i]));
    }
  }
  // True once Redraw, which DrawWorld calls next, has drawn the marked tiles.
  layerValid_ = true;
  lastBackgroundIsQuad_ = backgroundIsQuad_;
  lastBackgroundQuad_ = backgroundQuad_;
  lastBackgroundColor_ = backgroundColor_;
  lastLighting_ = lighting_;
  lastAmbient_ = lightMap_.ambient();
  lastFirstAfterLight_ = firstAfterLight;
  lastSides_ = SidesShown();
  lastLights_ = lightMap_.points();
  // Swapping keeps both buffers allocated; the old contents are cleared at the start of the next
  // call.
  lastSprites_.swap(sprites_);
  lastLoose_.swap(loose_);
}

// Turns the marked tiles into rectangles that do not overlap, and unmarks them as it goes. The
// grid is blank afterwards, ready for ComposeFrame to mark again.
void Renderer::TakeRegions(std::vector<Box>& regions) {
  // A run of marked tiles along a row, as far down as the same run is marked in the rows below
  // (and no further along them).
  regions.clear();
  for (int ty = 0; ty < tilesHigh_; ++ty) {
    std::uint8_t* row = tiles_.data() + std::size_t(ty) * std::size_t(tilesWide_);
    for (int tx = 0; tx < tilesWide_;) {
      if (!row[tx]) {
        ++tx;
        continue;
      }
      int tx1 = tx;
      while (tx1 < tilesWide_ && row[tx1]) ++tx1;
      int ty1 = ty + 1;
      for (; ty1 < tilesHigh_; ++ty1) {
        const std::uint8_t* below = tiles_.data() + std::size_t(ty1) * std::size_t(tilesWide_);
        if (!std::all_of(below + tx, below + tx1, [](std::uint8_t t) { return t != 0; })) break;
        // Stops where the run below is longer, so that run stays one region. With tiles 1 to 2
        // marked in one row and 1 to 3 in the next, the result is two regions, one for each row.
        if ((tx > 0 && below[tx - 1]) || (tx1 < tilesWide_ && below[tx1])) break;
      }
      // Taken tiles are unmarked so that the rows below do not yield them a second time.
      for (int y = ty; y < ty1; ++y) {
        std::uint8_t* taken = tiles_.data() + std::size_t(y) * std::size_t(tilesWide_);
        std::fill(taken + tx, taken + tx1, std::uint8_t(0));
      }
      // Tiles at the right and bottom may reach past the frame, so the box is cut to it.
      regions.push_back(
          {tx * kTile, ty * kTile, std::min(tx1 * kTile, width_), std::min(ty1 * kTile, height_)});
      tx = tx1;
    }
  }
}

// Rebuilds each changed region of the layer from the background up, then points the rasterizer
// back at the frame's target.
void Renderer::Redraw(std::size_t first, std::size_t end, bool lightPass) {
  TakeRegions(regions_);
  // Nothing in the world changed: the layer stands as it is, and the empty list tells ComposeFrame
  // so.
  if (regions_.empty()) return;
  PixelTarget layer = PixelTarget::Of(layer_);
  // PixelTarget::Of assumes red first, so the layer's real order has to be set by hand.
  layer.blueFirst = layerBlueFirst_;
  rasterizer_.SetTarget(layer);
  // With point lights a region is drawn in bands, each lit from the light of its own rows.
  constexpr int kLightBand = 64;
  // A window's sides continue the frame's edge columns (Letterbox; a window stretches them with
  // filtering, which reads the column next to each too): only the background and the light
  // reach those two columns, so nothing crossing the field's edge streaks across the sides.
  const bool sides = SidesShown();
  for (const Box& region : regions_) {
    stats_.redrawnPixels += region.area();
    // A region 150 rows high is lit in bands of 64, 64 and 22 rows; without a light pass it is
    // drawn in one go.
    const int band = lightPass ? kLightBand : region.bottom - region.top;
    for (int top = region.top; top < region.bottom; top += band) {
      const Box box{region.left, top, region.right, std::min(region.bottom, top + band)};
      rasterizer_.SetClip(box.left, box.top, box.right, box.bottom);
      DrawBackground();
      // Set after the background is drawn, so the background still fills the edge columns while
      // the items stay out of them.
      if (sides) {
        rasterizer_.SetClip(std::max(box.left, kSideColumns), box.top,
                            std::min(box.right, width_ - kSideColumns), box.bottom);
      }
      for (std::size_t i = first; i < end; ++i) DrawItem(i, box);
      if (!lightPass) continue;
      const std::uint32_t* light = lightMap_.Rows(box.top, box.bottom, box.left, box.right);
      // Multiplies everything drawn so far in this band, so it must run after the items before
      // `end` and before the rest.
      lightMap_.Apply(layer_, light, box.left, box.top, box.right, box.bottom);
      for (std::size_t i = end; i < items_.size(); ++i) {
        WorldItem& item = items_[i];
        // Unlit items keep a null light and are drawn at full brightness over the lit world.
        if (item.lit) {
          item.quad.light = light;
          item.quad.lightTop = box.top;
          // Every particle has its own quad, which needs the light as well. A trail's `first` and
          // `count` refer to vertices instead, hence the break for other kinds.
          for (std::size_t k = item.first; k < item.first + item.count; ++k) {
            if (item.kind != WorldItem::Kind::kParticles) break;
            particleQuads_[k].light = light;
            particleQuads_[k].lightTop = box.top;
          }
        }
        DrawItem(i, box);
      }
    }
  }
  stats_.redrawnRegions = int(regions_.size());
  rasterizer_.ResetClip();
  // ComposeFrame replays the interface's calls into the frame itself, not into the layer.
  rasterizer_.SetTarget(target_);
}

void Renderer::DrawCanvases(const Scene& scene, Log& log) {
  // The user interface on top, unlit: the root canvases by sorting order, then creation order.
  canvases_.clear();
  // Nested canvases are left out here; only the topmost ones are handed to the painter.
  for (const Canvas* canvas : scene.ComponentsOf<Canvas>()) {
    if (canvas->isActiveAndEnabled() && IsRootCanvas(*canvas)) canvases_.push_back(canvas);
  }
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationSerial() < b->creationSerial();
  });
  stats_.canvases = int(canvases_.size());
  // Kept, not drawn: ComposeFrame makes the calls where the frame changed.
  commands_.clear();
  spills_.clear();
  rasterizer_.Record(&commands_);
  CanvasPainter painter(rasterizer_, textures_, fonts_, spills_, log);
  for (const Canvas* canvas : canvases_) painter.Paint(*canvas);
  // Recording must end here, or DrawQuad calls in the next frame's Redraw would be stored instead
  // of drawn.
  rasterizer_.Record(nullptr);
}

// Cuts the call's shape by its own clip and by the frame: a mask from x = 10 to 60 under a clip
// from 40 to 100 covers 40 to 60. A shape outside its clip ends up with no area.
Renderer::Box Renderer::BoundsOf(const Rasterizer::Command& command) const {
  Box box = command.kind == Rasterizer::Command::Kind::kQuad
                ? BoundsOf(command.quad)
                : Box{command.left, command.top, command.left + command.width,
                      command.top + command.height};
  const Rasterizer::Clip& clip = command.clip;
  return {std::max({box.left, clip.left, 0}), std::max({box.top, clip.top, 0}),
          std::min({box.right, clip.right, width_}), std::min({box.bottom, clip.bottom, height_})};
}

// Brings the target up to date from the layer and the recorded calls. It relies on Redraw having
// left the tile grid blank and its regions in `regions_`.
void Renderer::ComposeFrame() {
  commandBounds_.clear();
  for (const Rasterizer::Command& command : commands_) commandBounds_.push_back(BoundsOf(command));
  // Where the world changed, and where a drawing call of the user interface differs from the
  // last frame's at the same place in the order (what it drew then and draws now).
  if (!frameValid_) {
    Mark({0, 0, width_, height_});
  } else {
    for (const Box& box : regions_) Mark(box);
    // Calls are compared by index, so one inserted early makes the later ones differ as well;
    // their places are redrawn with the same result.
    const std::size_t count = std::max(commands_.size(), lastCommands_.size());
    for (std::size_t i = 0; i < count; ++i) {
      const bool before = i < lastCommands_.size(), now = i < commands_.size();
      if (before && now && commands_[i] == lastCommands_[i]) continue;
      // The old place must be marked too, or a call that moved or vanished would leave its picture
      // behind.
      if (before) Mark(lastCommandBounds_[i]);
      if (now) Mark(commandBounds_[i]);
    }
  }
  frameValid_ = true;
  TakeRegions(changed_);
  for (const Box& box : changed_) {
    stats_.changedPixels += box.area();
    const std::size_t from = std::size_t(box.left) * 4,
                      bytes = std::size_t(box.right - box.left) * 4;
    // Restoring the world first removes the old interface; replaying over it would blend
    // translucent parts twice. Rows are copied one by one because the target's stride may be wider
    // than its pixels.
    for (int y = box.top; y < box.bottom; ++y) {
      std::memcpy(target_.row(y) + from, layer_.at(0, y) + from, bytes);
    }
    const Rasterizer::Clip within{box.left, box.top, box.right, box.bottom};
    // Replays in recorded order, so later calls cover earlier ones, and within the box just
    // restored, so pixels outside it are not blended again.
    for (std::size_t i = 0; i < commands_.size(); ++i) {
      if (commandBounds_[i].Overlaps(box)) rasterizer_.Replay(commands_[i], within);
    }
  }
  // Calls and bounds are swapped together, since the next frame reads both by the same index.
  lastCommands_.swap(commands_);
  lastCommandBounds_.swap(commandBounds_);
}

// Returns false, with the rest of the quad unset, when the cache has no texture for the sprite.
bool Renderer::QuadOf(const View& view, SpriteRenderer& sprite, QuadDraw& quad) {
  TextureCache::Hint own;
  // The hint stored with the sprite is used only in incremental mode; otherwise a throwaway one
  // keeps this renderer from touching the sprite's notes.
  quad.texture = textures_.Get(sprite.sprite.bitmap, incremental_ ? sprite.drawnAs.texture : own);
  if (!quad.texture) return false;
  const GameObject& object = sprite.gameObject();
  Vec3 scale = object.lossyScale();
  float rotation = object.rotation();
  Vec2 size = sprite.sprite.size();
  float width = size.x * scale.x;
  float height = size.y * scale.y;
  Vec2 pivot = sprite.sprite.pivot;
  // From the pivot to the picture's top-left corner, in world units with y up. A 2 by 4 sprite
  // with its pivot at (0.5, 0.5) gives (-1, 2); a pivot of (0, 0) is the bottom-left corner and
  // gives (0, 4).
  Vec2 corner{-pivot.x * width, (1 - pivot.y) * height};
  quad.origin = view.ToPixels(object.position().xy() + Rotate(corner, rotation));
  quad.axisU = view.ToPixelVector(Rotate({width, 0}, rotation));
  // Points down in the world, and ToPixelVector's flip makes that down the screen. A negative
  // scale reverses the axis and mirrors the picture.
  quad.axisV = view.ToPixelVector(Rotate({0, -height}, rotation));
  quad.color = LitTint(sprite.lit, sprite.color);
  quad.blend = sprite.blend;
  // SameQuad compares this pointer too, so it has to start out null for a motionless sprite to
  // count as still.
  quad.light = nullptr;
  return true;
}

void Renderer::CollectParticles(const View& view, const ParticleSystem& system, WorldItem& item) {
  item.first = particleQuads_.size();
  const auto& bitmap = system.sprite.empty() ? dot_ : system.sprite.bitmap;
  const Texture* texture = textures_.Get(bitmap);
  // `count` stays 0 and the bounds stay empty, so the item remains in the list but draws nothing.
  if (!texture) return;
  float aspect = float(bitmap->height) / float(bitmap->width);
  // Particles simulated in world space already hold absolute positions; others are offset by where
  // their system is now.
  Vec2 base = system.worldSpace ? Vec2{} : system.gameObject().position().xy();
  for (const ParticleSystem::Particle& particle : system.particles()) {
    float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    // Starts at the particle's own colour and ends at that colour multiplied by `endColor`.
    Color color = Times(particle.color, Mix(Color{1, 1, 1, 1}, system.endColor, t));
    // `fadeIn` is a share of the lifetime: with 0.2, a particle at 0.05 of its life has a quarter
    // of its alpha.
    if (system.fadeIn > 0 && t < system.fadeIn) color.a *= t / system.fadeIn;
    if (color.a <= 0) continue;
    // `endSize` is a factor, not a size: at 0.5, a particle halfway through its life is drawn at
    // 0.75 of its size.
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
  // Counts the quads really added, since invisible particles were skipped.
  item.count = particleQuads_.size() - item.first;
}

// Builds a ribbon with two vertices per point, one on either side of the path, in the layout
// DrawItem expects.
void Renderer::CollectTrail(const View& view, const TrailRenderer& trail, WorldItem& item) {
  const auto& points = trail.points();
  const std::size_t count = points.size();
  item.first = trailVertices_.size();
  item.count = count;
  item.blend = trail.blend;
  for (std::size_t i = 0; i < count; ++i) {
    // 0 for a point just laid down, 1 for one as old as the trail lasts; width and colour both
    // follow it.
    float t = std::clamp(points[i].age / trail.time, 0.0f, 1.0f);
    float width =
        (trail.startWidth + (trail.endWidth - trail.startWidth) * t) * trail.widthMultiplier;
    Color color = LitTint(trail.lit, Mix(trail.startColor, trail.endColor, t));
    // The direction at a point runs from its previous neighbour to its next, which smooths the
    // bends; the first and last points stand in for the neighbour they lack.
    Vec2 before = points[i == 0 ? 0 : i - 1].position;
    Vec2 after = points[i + 1 < count ? i + 1 : i].position;
    Vec2 along = (after - before).Normalized();
    // A quarter turn from the direction, half the width long: along (1, 0) with a width of 2 it is
    // (0, 1), so the two vertices lie 2 apart.
    Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f);
    trailVertices_.push_back({view.ToPixels(points[i].position + side), color});
    trailVertices_.push_back({view.ToPixels(points[i].position - side), color});
  }
  item.bounds = BoundsOf(trailVertices_.data() + item.first, 2 * count);
}

}  // namespace engine
