/*
 * Keeps two lazily loaded faces and falls back from bold to regular.
 */
#include "engine/render/font_library.hpp"

namespace engine {

void FontLibrary::SetPaths(std::string regular, std::string bold) {
  regularPath_ = std::move(regular);
  boldPath_ = std::move(bold);
  regular_.tried = false;
  bold_.tried = false;
  // Loading no bytes drops the face, while pointers handed out by Get still point at the same Font
  // objects.
  regular_.font.LoadBytes({});
  bold_.font.LoadBytes({});
}

Font* FontLibrary::Load(Face& face, const std::string& path, Log& log) {
  if (!face.tried) {
    // Set before loading, so a failure is not retried until SetPaths clears it.
    face.tried = true;
    if (!face.font.LoadFile(path)) log.Error("Font not found: " + path);
  }
  return face.font.loaded() ? &face.font : nullptr;
}

Font* FontLibrary::Get(bool bold, Log& log) {
  if (bold && boldPath_ != regularPath_) {
    if (Font* font = Load(bold_, boldPath_, log)) return font;
  }
  return Load(regular_, regularPath_, log);
}

}  // namespace engine
