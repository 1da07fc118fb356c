#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/bitmap.hpp"
#include "engine/core/engine_system.hpp"
#include "engine/render/canvas_painter.hpp"
#include "engine/render/font_library.hpp"
#include "engine/render/light_map.hpp"
#include "engine/render/text_fit_cache.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

class Camera;
class Canvas;
class Engine;
class Log;
class ParticleSystem;
class Scene;
class Rasterizer;
class SpriteRenderer;
class TrailRenderer;
struct Color;
struct QuadDraw;
struct Screen;

/// Draws the current scene into a framebuffer of the screen's size, in software, the same way
/// for a window, a headless run and a browser. Each frame: the main camera's background colour;
/// the world (sprites, particle systems and trails together, by sorting order, then farther
/// depth first, then creation order), background included, shaded by the 2D lights; then every
/// canvas of the user interface on top, unlit, by sorting order, its elements in hierarchy
/// order. After the frame's
/// updates it also advances particle systems and records trails, in game time.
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
  };
  const Stats& stats() const { return stats_; }
  /// The labels of the last frame whose text left its rectangle (see CanvasPainter).
  const std::vector<CanvasPainter::Spill>& textSpills() const { return spills_; }

 private:
  struct View;
  struct WorldItem;

  // The steps of a frame, in order.
  static View ViewOf(const Camera* camera, const Screen& screen);
  void CollectWorld(const Scene& scene);
  void BuildLightMap(const Scene& scene, const View& view);
  void DrawWorld(Rasterizer& rasterizer, const View& view, const Camera* camera);
  void DrawCanvases(Rasterizer& rasterizer, const Scene& scene, Log& log);

  /// Where and how a sprite is drawn; false when it has no picture to draw.
  bool QuadOf(const View& view, const SpriteRenderer& sprite, QuadDraw& quad);
  void DrawSprite(Rasterizer& rasterizer, const View& view, const SpriteRenderer& renderer);
  void DrawParticles(Rasterizer& rasterizer, const View& view, const ParticleSystem& system);
  void DrawTrail(Rasterizer& rasterizer, const View& view, const TrailRenderer& trail);
  /// The light a picture is drawn with: null when drawn plain (unlit, or lit later by the
  /// light pass); `tint` takes an even light.
  const std::uint32_t* LightFor(bool lit, Color& tint);
  static bool IsLit(const WorldItem& item);

  bool drawing_ = true;
  Bitmap frame_;
  /// Width of the window the last frame is centred in, pixels.
  int outerWidth_ = 0;
  TextureCache textures_;
  LightMap lightMap_;
  bool lighting_ = false;      // a global light is on: the world is lit
  bool lightApplied_ = false;  // the light pass has run this frame
  FontLibrary fonts_;
  TextFitCache fitted_;
  std::vector<CanvasPainter::Spill> spills_;
  std::shared_ptr<const Bitmap> dot_;
  Stats stats_;
  std::vector<WorldItem> items_;  // the world of the frame being drawn, in drawing order
};

}  // namespace engine
