/*
 * Makes textures from shared bitmaps on demand, keyed by address, and drops those left unused.
 */
#include "engine/render/texture_cache.hpp"

namespace engine {

const Texture* TextureCache::Get(const std::shared_ptr<const Bitmap>& bitmap) {
  if (!bitmap || bitmap->empty()) return nullptr;
  auto it = entries_.find(bitmap.get());
  if (it == entries_.end()) {
    // A bitmap that gives an empty texture is stored too, so it is not converted again on each
    // call.
    Entry entry{bitmap, Texture::FromBitmap(*bitmap), frame_};
    it = entries_.emplace(bitmap.get(), std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture.empty() ? nullptr : &it->second.texture;
}

void TextureCache::EndFrame() {
  ++frame_;
  std::erase_if(entries_,
                [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace engine
