/*
 * Looks a layout up by the bytes of its font pointer, size, box and text, and runs TextLayout::Fit
 * only on a miss.
 */
#include "engine/render/text_fit_cache.hpp"

#include <cstring>

namespace engine {

const TextLayout::Fitted& TextFitCache::Fit(Font& font, const std::string& text, int pixelSize,
                                            float width, float height) {
  // The key: the face, the size and box, then the text.
  std::string key(sizeof(Font*) + sizeof(int) + 2 * sizeof(float), '\0');
  Font* face = &font;
  char* at = key.data();
  std::memcpy(at, &face, sizeof face);
  std::memcpy(at + sizeof face, &pixelSize, sizeof pixelSize);
  std::memcpy(at + sizeof face + sizeof pixelSize, &width, sizeof width);
  std::memcpy(at + sizeof face + sizeof pixelSize + sizeof width, &height, sizeof height);
  key += text;
  auto found = entries_.find(key);
  if (found != entries_.end()) return found->second;
  // Clearing ends every reference handed out before, so a caller must be done with one result
  // before asking for the next; adding entries alone moves none.
  if (entries_.size() >= kMaxEntries) entries_.clear();
  return entries_
      .emplace(std::move(key),
               TextLayout::Fit(font, Font::DecodeUtf8(text), pixelSize, width, height))
      .first->second;
}

}  // namespace engine
