#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/bitmap.hpp"
#include "engine/core/engine_system.hpp"
#include "engine/render/font_library.hpp"
#include "engine/render/light_map.hpp"
#include "engine/render/rasterizer.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

class Camera;
class Canvas;
class Engine;
class Log;
class ParticleSystem;
class Scene;
class SpriteRenderer;
class TrailRenderer;
struct Screen;

/// Draws the current scene into a framebuffer of the screen's size, in software, the same way
/// for a window, a headless run and a browser. Each frame: the main camera's background colour;
/// the world (sprites, particle systems and trails together, by sorting order, then farther
/// depth first, then creation order), background included, shaded by the 2D lights; then every
/// canvas of the user interface on top, unlit, by sorting order, its elements in hierarchy
/// order. After the frame's updates it also advances particle systems and records trails, in
/// game time.
///
/// Sprites drawn the same way as in the frame before (the background, the bricks that stand,
/// their shadows) are kept drawn in a layer of their own, which is drawn again only where one
/// of them comes, goes or changes. A frame starts as a copy of that layer, and the moving
/// pictures are drawn over it; where one of them passes under a picture of the layer, that
/// region is drawn whole, in order, as without the layer. The pixels are the same either way.
class Renderer : public EngineSystem {
 public:
  Renderer();
  ~Renderer() override;

  /// Advances particle systems and records trail positions (after the updates of the frame).
  void LateUpdate(Engine& engine) override;
  /// Draws the frame.
  void Render(Engine& engine) override;
  /// Whether the Render turn draws. Off, frames are not drawn (a headless run that shows no one
  /// anything); particles and trails still advance, and `Draw` makes a frame on demand.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  bool drawing() const { return drawing_; }
  /// Draws the current scene into the frame now.
  void Draw(Engine& engine);
  /// The layer of unmoving pictures starts afresh with the next scene.
  void SceneUnloading(Engine& engine, Scene& scene) override;

  /// The last frame drawn, straight RGBA, rows from the top.
  const Bitmap& frame() const { return frame_; }
  /// Writes the last frame as a PNG file, centred with darkened sides when the screen caps its
  /// width; false when there is none or it cannot be written.
  bool Screenshot(const std::string& path) const;
  /// The lights of the last frame's world.
  const LightMap& lightMap() const { return lightMap_; }
  /// Where the user interface's regular and bold faces are read from.
  void SetFontPaths(std::string regular, std::string bold) {
    fonts_.SetPaths(std::move(regular), std::move(bold));
  }

  /// What the last frame drew.
  struct Stats {
    int sprites = 0;
    int particles = 0;
    int trails = 0;
    int pointLights = 0;
    int canvases = 0;
    /// Sprites kept in the layer of unmoving pictures.
    int stillSprites = 0;
    /// Pixels of the layer drawn again this frame, and pixels of regions drawn whole because a
    /// moving picture passed under an unmoving one.
    int layerPixelsRedrawn = 0;
    int exactPixels = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct View;
  struct WorldItem;
  /// A rectangle of framebuffer pixels, right and bottom edges out.
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    bool Overlaps(const Box& other) const;
    Box Union(const Box& other) const;
    int area() const { return empty() ? 0 : (right - left) * (bottom - top); }
  };
  /// A picture of the layer: which sprite, and where it was drawn.
  struct Member {
    std::uint64_t serial = 0;
    Box bounds;
  };

  // The steps of a frame, in order.
  static View ViewOf(const Camera* camera, const Screen& screen);
  void BuildLightMap(const Scene& scene, const View& view);
  void CollectWorld(const Scene& scene, const View& view);
  void DrawWorld(const Camera* camera);
  void DrawCanvases(const Scene& scene, Log& log);

  /// Where and how a sprite is drawn; false when it has no picture to draw.
  bool QuadOf(const View& view, SpriteRenderer& sprite, QuadDraw& quad);
  void CollectParticles(const View& view, const ParticleSystem& system, WorldItem& item);
  void CollectTrail(const View& view, const TrailRenderer& trail, WorldItem& item);
  /// The tint of a picture under an even light; the light per pixel is added when drawing.
  Color LitTint(bool lit, Color tint) const;
  static bool IsLit(const WorldItem& item);

  /// Draws the background (the camera's colour or the picture that covers the frame) within
  /// the rasteriser's clip.
  void DrawBackground();
  /// Draws world item `index`; with `onlyLoose`, only its parts that are not in an exact region.
  void DrawItem(std::size_t index, bool onlyLoose);
  /// Draws the layer of unmoving pictures again where they changed.
  void UpdateLayer(std::size_t first, std::size_t end);
  /// Starts the frame from the layer and draws the moving pictures of items [first, end).
  void ComposeWorld(std::size_t first, std::size_t end);
  /// Adds `box` to `boxes`, merging those that overlap; past kMaxBoxes they become one.
  static void AddBox(std::vector<Box>& boxes, Box box);
  static constexpr std::size_t kMaxBoxes = 16;
  Box BoundsOf(const QuadDraw& quad) const;
  Box BoundsOf(const Vertex* vertices, std::size_t count) const;

  bool drawing_ = true;
  Bitmap frame_;
  /// Width of the window the last frame is centred in, pixels.
  int outerWidth_ = 0;
  Rasterizer rasterizer_;
  TextureCache textures_;
  LightMap lightMap_;
  bool lighting_ = false;  // a global light is on: the world is lit
  FontLibrary fonts_;
  std::shared_ptr<const Bitmap> dot_;
  TextureCache::Hint dotHint_;
  Stats stats_;

  // The world of the frame being drawn, in drawing order, and the pieces its items point into.
  std::vector<WorldItem> items_;
  std::vector<QuadDraw> particleQuads_;
  std::vector<Box> particleBounds_;
  std::vector<bool> particleExact_;  // drawn in an exact region
  std::vector<Vertex> trailVertices_;  // left and right edge of each trail point, in turn
  std::vector<Box> stillAfter_;       // per item: the bounds of every unmoving sprite after it
  // The background of the frame: the picture that covers it (when `backgroundQuad_`) or a colour.
  bool backgroundIsQuad_ = false;
  QuadDraw backgroundQuad_;
  Color backgroundColor_;

  // The layer of unmoving pictures: what it was drawn with, and what changed this frame.
  Bitmap layer_;
  bool layerValid_ = false;
  bool layerBackgroundIsQuad_ = false;
  QuadDraw layerBackgroundQuad_;
  Color layerBackgroundColor_;
  std::vector<Member> layerMembers_;  // by serial
  std::vector<Member> stillNow_;      // by serial
  std::vector<Box> dirty_;
  std::vector<Box> exact_;
  std::vector<const Canvas*> canvases_;
};

}  // namespace engine
