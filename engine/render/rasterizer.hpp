#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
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
  /// Light for every pixel of the target (packed RGB, 255 = full light); null: unlit.
  const std::uint32_t* light = nullptr;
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
/// same pixels.
class Rasterizer {
 public:
  explicit Rasterizer(Bitmap& target) : target_(target) {}

  void Clear(Color color);
  void DrawQuad(const QuadDraw& quad);
  /// Whether drawing `quad` sets every pixel of the target to one opaque colour, so that it can
  /// stand in for a Clear.
  bool FillsTarget(const QuadDraw& quad) const;
  void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                    BlendMode blend = BlendMode::kAlpha, const std::uint32_t* light = nullptr);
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

 private:
  Bitmap& target_;
  bool clipped_ = false;
  Clip clip_{0, 0, 0, 0};

 public:
  /// Texture rows blended between two texel rows and tinted, as upright pictures read them,
  /// kept for the frame: upright pictures of the same texture and tint at the same height within
  /// the picture (a row of bricks) share them.
  class RowCache {
   public:
    struct Key {
      const void* level;
      std::int32_t y;  // 16.16 texels down the level
      std::uint32_t tint[4];
      bool operator==(const Key& other) const;
    };
    /// The row for `key`, `width` texels, made by `prepare(row)` on first use; null when the
    /// frame's rows take kMaxTexels already.
    template <class Prepare>
    const std::uint32_t* Get(const Key& key, int width, Prepare&& prepare) {
      if (auto at = offsets_.find(key); at != offsets_.end()) return pool_.data() + at->second;
      if (pool_.size() + std::size_t(width) > kMaxTexels) return nullptr;
      std::size_t offset = pool_.size();
      offsets_.emplace(key, offset);
      pool_.resize(offset + std::size_t(width));
      prepare(pool_.data() + offset);
      return pool_.data() + offset;
    }
    /// Most texels kept in a frame (4 bytes each).
    static constexpr std::size_t kMaxTexels = 16 * 1024;

   private:
    struct Hash {
      std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, std::size_t, Hash> offsets_;  // into pool_
    std::vector<std::uint32_t> pool_;
  };

 private:
  std::vector<std::uint32_t> row_;  // the texture row being drawn, blended and tinted
  RowCache rows_;
};

}  // namespace engine
