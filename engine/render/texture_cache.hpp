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
  /// Where a picture's texture was found last time: handed back to Get, it finds the texture
  /// again without a search while the entry is kept.
  struct Hint {
    const TextureCache* cache = nullptr;
    const Bitmap* bitmap = nullptr;
    const void* entry = nullptr;
    std::uint64_t evictions = 0;
  };

  /// The texture of `bitmap`, made on first use; null for an empty bitmap.
  const Texture* Get(const std::shared_ptr<const Bitmap>& bitmap);
  /// The same, straight from `hint` when it still names the entry of `bitmap`; `hint` is set for
  /// the next time.
  const Texture* Get(const std::shared_ptr<const Bitmap>& bitmap, Hint& hint);
  /// Ends a frame: forgets textures not used for `kKeepFrames` frames.
  void EndFrame();
  /// Textures made from now on have red and blue swapped (see Texture::FromBitmap); a change
  /// forgets every texture made before.
  void SetBlueFirst(bool blueFirst);
  std::size_t size() const { return entries_.size(); }
  /// Counts the times textures were forgotten: while it stays the same, every texture handed
  /// out is still there, unchanged.
  std::uint64_t evictions() const { return evictions_; }

  /// Frames a texture is kept without being drawn.
  static constexpr std::int64_t kKeepFrames = 300;

 private:
  struct Entry {
    std::shared_ptr<const Bitmap> bitmap;
    Texture texture;
    std::int64_t lastUsed = 0;
  };
  Entry* Find(const std::shared_ptr<const Bitmap>& bitmap);

  // A node map: entries stay where they are while others come and go.
  std::unordered_map<const Bitmap*, Entry> entries_;
  std::int64_t frame_ = 0;
  std::uint64_t evictions_ = 0;  // rounds of forgetting that removed an entry
  bool blueFirst_ = false;
};

}  // namespace engine
