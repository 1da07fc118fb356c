/*
 * Keeps one texture per bitmap, keyed by the bitmap's address, and drops those not asked for
 * lately. A hint lets a caller skip the search until the eviction count moves.
 */
#include "engine/render/texture_cache.hpp"

namespace engine {

TextureCache::Entry* TextureCache::Find(const std::shared_ptr<const Bitmap>& bitmap) {
  auto it = entries_.find(bitmap.get());
  if (it == entries_.end()) {
    Entry entry{bitmap, Texture::FromBitmap(*bitmap, blueFirst_), frame_};
    it = entries_.emplace(bitmap.get(), std::move(entry)).first;
  }
  return &it->second;
}

const Texture* TextureCache::Get(const std::shared_ptr<const Bitmap>& bitmap) {
  Hint hint;
  return Get(bitmap, hint);
}

const Texture* TextureCache::Get(const std::shared_ptr<const Bitmap>& bitmap, Hint& hint) {
  if (!bitmap || bitmap->empty()) return nullptr;
  Entry* entry = nullptr;
  // The entry pointer is followed only if no eviction round has passed since the hint was set.
  if (hint.cache == this && hint.bitmap == bitmap.get() && hint.evictions == evictions_) {
    entry = static_cast<Entry*>(const_cast<void*>(hint.entry));
  } else {
    entry = Find(bitmap);
    hint = {this, bitmap.get(), entry, evictions_};
  }
  entry->lastUsed = frame_;
  return entry->texture.empty() ? nullptr : &entry->texture;
}

void TextureCache::SetBlueFirst(bool blueFirst) {
  if (blueFirst == blueFirst_) return;
  blueFirst_ = blueFirst;
  entries_.clear();
  // Makes every hint handed out before fail its check.
  ++evictions_;
}

void TextureCache::EndFrame() {
  ++frame_;
  // A texture last used in frame 10 goes when the counter reaches 311.
  if (std::erase_if(entries_, [&](const auto& item) {
        return frame_ - item.second.lastUsed > kKeepFrames;
      }) > 0) {
    ++evictions_;
  }
}

}  // namespace engine
