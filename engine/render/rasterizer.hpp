#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/bitmap.hpp"
#include "engine/core/math.hpp"
#include "engine/render/blend_mode.hpp"
#include "engine/render/texture.hpp"

namespace engine {

/// A parallelogram to fill, in framebuffer pixels (origin at the top left, y down). The picture's
/// top-left corner lies at `origin`, its top edge runs along `axisU` and its left edge along
/// `axisV`. Without a texture the parallelogram is filled with `color`.
struct QuadDraw {
  const Texture* texture = nullptr;
  Vec2 origin;
  Vec2 axisU;
  Vec2 axisV;
  /// Multiplies the texture (not premultiplied: alpha scales the whole picture).
  Color color{1, 1, 1, 1};
  BlendMode blend = BlendMode::kAlpha;
  /// Light for every pixel of the target (packed RGB, 255 = full light), its rows from row
  /// `lightTop` of the target on, each as wide as the target; null: unlit.
  const std::uint32_t* light = nullptr;
  int lightTop = 0;
};

/// Pixels to draw into: `height` rows of `width` 32-bit pixels, `stride` bytes apart, their bytes
/// red, green, blue, alpha as in a Bitmap, or blue first (`blueFirst`) as many screens keep them.
/// Pictures come out the same either way, but for the order of the bytes.
struct PixelTarget {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;
  bool blueFirst = false;

  static PixelTarget Of(Bitmap& bitmap) {
    return {bitmap.rgba.data(), bitmap.width, bitmap.height, std::size_t(bitmap.width) * 4, false};
  }
  bool empty() const { return !pixels || width <= 0 || height <= 0; }
  std::uint8_t* row(int y) const { return pixels + std::size_t(y) * stride; }
  bool operator==(const PixelTarget& other) const {
    return pixels == other.pixels && width == other.width && height == other.height &&
           stride == other.stride && blueFirst == other.blueFirst;
  }
};

/// A corner of a triangle, in framebuffer pixels, with its colour.
struct Vertex {
  Vec2 position;
  Color color;
};

/// Draws into an RGBA bitmap in software: textured and filled parallelograms with bilinear
/// sampling, triangles with blended corner colours, and coverage masks (text). Pixels are covered
/// when their centre lies inside the shape (left and top edges in, right and bottom out), so
/// shapes that share an edge leave no seam and overlap nowhere. The same input always gives the
/// same pixels, clipped or not: a clip only leaves pixels out, so a picture drawn again within a
/// clip rectangle sets exactly the pixels it set there before.
class Rasterizer {
 public:
  /// Draws nowhere until given a target.
  Rasterizer() = default;
  explicit Rasterizer(Bitmap& target) : target_(PixelTarget::Of(target)) {}

  /// Draws into `target` from now on.
  void SetTarget(Bitmap& target) { target_ = PixelTarget::Of(target); }
  /// Draws into `target` from now on; its texture pictures must be in its byte order (see
  /// Texture::FromBitmap), the light's too (LightMap::SetBlueFirst).
  void SetTarget(const PixelTarget& target) { target_ = target; }
  /// Starts a frame: the texture rows prepared in the last one are forgotten (their textures may
  /// be gone).
  void BeginFrame() { rows_.Clear(); }
  /// Starts a frame whose textures are those of the last while `generation` stays the same (a
  /// texture cache's count of evictions): the texture rows prepared before are kept, unless
  /// they fill the table.
  void BeginFrame(std::uint64_t generation) {
    if (generation != rowsGeneration_ || rows_.nearlyFull()) rows_.Clear();
    rowsGeneration_ = generation;
  }

  void Clear(Color color);
  /// Sets every pixel within the clip to `color`, opaque, as Clear does.
  void Fill(Color color);
  void DrawQuad(const QuadDraw& quad);
  /// Whether drawing `quad` sets every pixel of the target to one opaque colour, so that it can
  /// stand in for a Clear.
  bool FillsTarget(const QuadDraw& quad) const;
  void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                    BlendMode blend = BlendMode::kAlpha, const std::uint32_t* light = nullptr,
                    int lightTop = 0);
  /// Blends `color` through an 8-bit coverage mask whose top-left pixel lands at (left, top).
  void DrawMask(const std::uint8_t* mask, int width, int height, int stride, int left, int top,
                Color color);

  /// Packs a colour as an opaque framebuffer pixel.
  static std::uint32_t Pack(Color color);

  /// Limits the drawing calls (not Clear) to the pixels with left <= x < right and
  /// top <= y < bottom, framebuffer pixels.
  void SetClip(int left, int top, int right, int bottom);
  /// Draws over the whole target again.
  void ResetClip();

  /// The current clip rectangle, framebuffer pixels.
  struct Clip {
    int left, top, right, bottom;
  };
  Clip clip() const;

  /// A drawing call kept to be made later (DrawQuad or DrawMask), with the clip it was made in.
  struct Command {
    enum class Kind { kQuad, kMask };
    Kind kind = Kind::kQuad;
    QuadDraw quad;
    const std::uint8_t* mask = nullptr;
    int width = 0, height = 0, stride = 0, left = 0, top = 0;
    Color color;
    Clip clip{0, 0, 0, 0};
    bool operator==(const Command& other) const;
  };
  /// From now on DrawQuad and DrawMask are kept in `commands` instead of drawn (null: drawn).
  void Record(std::vector<Command>* commands) { recording_ = commands; }
  /// Makes a kept call, within its own clip and `within`.
  void Replay(const Command& command, const Clip& within);

 private:
  /// A colour as the target's byte order has it.
  Color InOrder(Color color) const;

  PixelTarget target_;
  bool clipped_ = false;
  Clip clip_{0, 0, 0, 0};
  std::vector<Command>* recording_ = nullptr;
  std::uint64_t rowsGeneration_ = ~std::uint64_t(0);

 public:
  /// Texture rows blended between two texel rows and tinted, as upright pictures read them,
  /// kept for the frame: upright pictures of the same texture and tint at the same height within
  /// the picture (a row of bricks) share them. A table of fixed size, so that a frame allocates
  /// nothing.
  class RowCache {
   public:
    struct Key {
      const void* level;
      std::int32_t y;  // 16.16 texels down the level
      std::uint32_t tint[4];
      bool operator==(const Key& other) const;
    };
    /// The row for `key`, `width` texels, made by `prepare(row)` on first use; null when the
    /// frame's rows take kMaxTexels or kMaxRows already.
    template <class Prepare>
    const std::uint32_t* Get(const Key& key, int width, Prepare&& prepare) {
      Slot* slot = Find(key);
      if (!slot) return nullptr;
      if (slot->frame == frame_) return pool_.data() + slot->offset;
      if (used_ + std::size_t(width) > kMaxTexels || rows_ >= kMaxRows) return nullptr;
      if (pool_.empty()) pool_.resize(kMaxTexels);
      slot->key = key;
      slot->frame = frame_;
      slot->offset = std::uint32_t(used_);
      used_ += std::size_t(width);
      ++rows_;
      prepare(pool_.data() + slot->offset);
      return pool_.data() + slot->offset;
    }
    /// Forgets every row.
    void Clear();
    /// Whether a frame's worth of new rows might no longer fit.
    bool nearlyFull() const {
      return used_ + kMaxTexels / 8 > kMaxTexels || rows_ + kMaxRows / 8 > kMaxRows;
    }
    /// Most texels kept (4 bytes each), and most rows.
    static constexpr std::size_t kMaxTexels = 96 * 1024;
    static constexpr std::size_t kMaxRows = 2048;

   private:
    struct Slot {
      Key key{};
      std::uint64_t frame = 0;  // the frame the slot was filled in; older ones are free
      std::uint32_t offset = 0;
    };
    /// The slot holding `key`, or the free one it goes to; null when the table is full.
    Slot* Find(const Key& key);
    static constexpr std::size_t kSlots = kMaxRows * 2;  // a power of two
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> pool_;
    std::size_t used_ = 0;
    std::size_t rows_ = 0;
    std::uint64_t frame_ = 1;
  };

 private:
  std::vector<std::uint32_t> row_;  // the texture row being drawn, blended and tinted
  RowCache rows_;
};

}  // namespace engine
