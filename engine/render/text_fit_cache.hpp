#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/render/font.hpp"
#include "engine/render/text_layout.hpp"

namespace engine {

/// Texts already laid out for their boxes, so that a label on screen is measured once and not on
/// every frame. Forgotten all at once when it grows past kMaxEntries.
class TextFitCache {
 public:
  static constexpr std::size_t kMaxEntries = 1024;

  /// `text` fitted to `width` × `height` pixels at `pixelSize` (see TextLayout::Fit).
  const TextLayout::Fitted& Fit(Font& font, const std::string& text, int pixelSize, float width,
                                float height);
  std::size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, TextLayout::Fitted> entries_;
};

}  // namespace engine
