#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/bitmap.hpp"
#include "engine/render/texture.hpp"

namespace engine {

/// Textures made from the bitmaps that sprites share, kept while they are drawn. An entry holds
/// its bitmap, so the bitmap's address cannot be reused for another picture while it is cached.
class TextureCache {
 public:
  /// The texture of `bitmap`, made on first use; null for an empty bitmap.
  const Texture* Get(const std::shared_ptr<const Bitmap>& bitmap);
  /// Ends a frame: forgets textures not used for `kKeepFrames` frames.
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

  /// Frames a texture is kept without being drawn.
  static constexpr std::int64_t kKeepFrames = 300;

 private:
  struct Entry {
    std::shared_ptr<const Bitmap> bitmap;
    Texture texture;
    std::int64_t lastUsed = 0;
  };
  std::unordered_map<const Bitmap*, Entry> entries_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
