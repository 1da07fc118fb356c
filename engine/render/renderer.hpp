#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/bitmap.hpp"
#include "engine/core/engine_system.hpp"
#include "engine/render/canvas_painter.hpp"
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
/// The world of the last frame is kept in a layer of its own and drawn again only where
/// something changed: where a picture came, went, moved or changed (its place before and
/// after), where the particles and trails were and are, and where a point light moved. There
/// everything is drawn again in order, within the region; elsewhere the pixels stay as they
/// were, which is what drawing them again would give. The frame is a copy of that layer with
/// the user interface on top.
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
  /// Whether a frame keeps what did not change from the last (on by default); off, every frame
  /// is drawn whole, as a reference for the pictures.
  void SetIncremental(bool incremental) { incremental_ = incremental; }
  /// Draws the current scene into the frame now.
  void Draw(Engine& engine);
  /// The world's layer is drawn whole again in the next scene.
  void SceneUnloading(Engine& engine, Scene& scene) override;

  /// A rectangle of framebuffer pixels, right and bottom edges out.
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    bool Overlaps(const Box& other) const;
    Box Union(const Box& other) const;
    int area() const { return empty() ? 0 : (right - left) * (bottom - top); }
  };

  /// The last frame drawn, straight RGBA, rows from the top.
  const Bitmap& frame() const;
  /// Draws the frames into `output` (a window's surface, in its byte order) whenever it has the
  /// screen's size, instead of a framebuffer of its own; an empty target ends that. What was
  /// drawn there is the window's until the next Draw.
  void SetOutput(const PixelTarget& output);
  /// Whether the last frame was drawn into the output.
  bool drewIntoOutput() const { return !target_.empty() && target_ == output_; }
  /// Where the last frame drawn differs from the one before it (all of it after a change of
  /// size or scene); empty when it is the same picture.
  const std::vector<Box>& changed() const { return changed_; }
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
    /// Sprites drawn as in the frame before.
    int stillSprites = 0;
    /// Pixels of the world drawn again this frame, and the regions they fall in.
    int redrawnPixels = 0;
    int redrawnRegions = 0;
    /// Pixels of the frame that changed.
    int changedPixels = 0;
  };
  const Stats& stats() const { return stats_; }
  /// The labels of the last frame whose text left its rectangle (see CanvasPainter).
  const std::vector<CanvasPainter::Spill>& textSpills() const { return spills_; }

 private:
  struct View;
  struct WorldItem;
  /// A sprite of the last frame: which, and where it was drawn.
  struct Member {
    std::uint64_t serial = 0;
    Box bounds;
    bool still = false;  // drawn as in the frame before
  };

  // The steps of a frame, in order.
  static View ViewOf(const Camera* camera, const Screen& screen);
  void BuildLightMap(const Scene& scene, const View& view);
  void CollectWorld(const Scene& scene, const View& view);
  void DrawWorld(const Camera* camera);
  void DrawCanvases(const Scene& scene, Log& log);
  /// Makes the frame from the world's layer and the user interface's drawing calls where either
  /// changed.
  void ComposeFrame();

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
  /// Draws the parts of world item `index` that reach into `box`, within the rasteriser's clip.
  void DrawItem(std::size_t index, const Box& box);
  /// Marks where the world changed since the last frame, in tiles of kTile pixels.
  void MarkChanges(std::size_t end, bool lightPass);
  void Mark(const Box& box);
  /// The marked tiles as rectangles, into `regions`; the marks are cleared.
  void TakeRegions(std::vector<Box>& regions);
  Box BoundsOf(const Rasterizer::Command& command) const;
  /// Draws the world again in the marked tiles, as rectangles, items [first, end) before the
  /// light pass and the rest after it.
  void Redraw(std::size_t first, std::size_t end, bool lightPass);
  static constexpr int kTile = 8;
  /// Columns at each edge of the field that only the background and the light reach while a
  /// wider window shows sides beside it.
  static constexpr int kSideColumns = 2;
  bool SidesShown() const { return outerWidth_ > width_ && width_ > 2 * kSideColumns; }
  Box BoundsOf(const QuadDraw& quad) const;
  Box BoundsOf(const Vertex* vertices, std::size_t count) const;
  /// Where a point light reaches, with the pixels its blended samples touch.
  Box BoundsOf(const LightMap::PointLight& light) const;

  bool drawing_ = true;
  bool incremental_ = true;
  // The frame drawn into: the output, or frame_ (which also takes a copy of the output when
  // asked for the frame).
  PixelTarget output_;
  PixelTarget target_;
  mutable Bitmap frame_;
  mutable bool frameFromOutput_ = false;
  int width_ = 0;
  int height_ = 0;
  /// Width of the window the last frame is centred in, pixels.
  int outerWidth_ = 0;
  Rasterizer rasterizer_;
  TextureCache textures_;
  LightMap lightMap_;
  bool lighting_ = false;  // a global light is on: the world is lit
  FontLibrary fonts_;
  std::vector<CanvasPainter::Spill> spills_;
  std::shared_ptr<const Bitmap> dot_;
  TextureCache::Hint dotHint_;
  Stats stats_;

  // The world of the frame being drawn, in drawing order, and the pieces its items point into.
  std::vector<WorldItem> items_;
  std::vector<QuadDraw> particleQuads_;
  std::vector<Box> particleBounds_;
  std::vector<Vertex> trailVertices_;  // left and right edge of each trail point, in turn
  // The background of the frame: the picture that covers it (when `backgroundIsQuad_`) or a
  // colour.
  bool backgroundIsQuad_ = false;
  QuadDraw backgroundQuad_;
  Color backgroundColor_;

  // The world as drawn in the last frame, and what it was drawn from.
  Bitmap layer_;
  bool layerValid_ = false;
  bool layerBlueFirst_ = false;
  bool lastBackgroundIsQuad_ = false;
  QuadDraw lastBackgroundQuad_;
  Color lastBackgroundColor_;
  bool lastLighting_ = false;
  Color lastAmbient_;
  std::uint64_t lastFirstAfterLight_ = 0;
  bool lastSides_ = false;  // serial of the first item drawn after the light pass
  std::vector<LightMap::PointLight> lastLights_;
  std::vector<Member> lastSprites_;  // by serial
  std::vector<Box> lastLoose_;       // where the particles and trails were
  std::vector<Member> sprites_;      // this frame's, by serial
  std::vector<Box> loose_;
  // The tiles to draw again, row by row, and the rectangles they make.
  int tilesWide_ = 0;
  int tilesHigh_ = 0;
  std::vector<std::uint8_t> tiles_;
  std::vector<Box> regions_;
  std::vector<const Canvas*> canvases_;
  // The user interface's drawing calls of this frame and the last, with where they draw.
  bool frameValid_ = false;
  std::vector<Rasterizer::Command> commands_, lastCommands_;
  std::vector<Box> commandBounds_, lastCommandBounds_;
  std::vector<Box> changed_;
};

}  // namespace engine
