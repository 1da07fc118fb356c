/*
 * Turns TrueType data into text metrics and glyph masks through stb_truetype, and picks the
 * default font paths. A load fills one Face, which holds the bytes and the parser state that
 * points into them, and the measuring and drawing methods read that state. Each load drops the old
 * face and its cached glyphs before trying the new data, so after a failure the font is empty and
 * lookups give blank or zero results.
 */
#include "engine/render/font.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/utf8.hpp"

namespace engine {

namespace {

constexpr const char* kSystemRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// Largest font file read, bytes.
constexpr std::size_t kMaxFontBytes = 64u << 20;

}  // namespace

/// The font's bytes: a file mapped into memory (only the parts the glyphs read take room), or
/// bytes of its own.
struct Font::Face {
  std::vector<std::uint8_t> bytes;
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  void* mapped = nullptr;
  // Keeps pointers into `data`, so the bytes must stay in place for as long as this struct is
  // used.
  stbtt_fontinfo info{};

  ~Face() {
#ifndef __EMSCRIPTEN__
    if (mapped) munmap(mapped, size);
#endif
  }
};

// Defined here because destroying `face_` needs the complete Face, which the header only declares.
Font::Font() = default;
Font::~Font() = default;

bool Font::LoadFile(const std::string& path) {
  face_.reset();
  glyphs_.clear();
#ifndef __EMSCRIPTEN__
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // Starts as failed so that a file that is empty, too large or not a regular one takes the same
  // exit as a failed mmap, after the descriptor is closed.
  void* mapped = MAP_FAILED;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      std::size_t(info.st_size) <= kMaxFontBytes) {
    mapped = mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  }
  // A mapping stays valid after its descriptor is closed, so only the Face has to clean up later.
  close(fd);
  if (mapped == MAP_FAILED) return false;
  auto face = std::make_unique<Face>();
  face->mapped = mapped;
  face->data = static_cast<const std::uint8_t*>(mapped);
  face->size = std::size_t(info.st_size);
  int offset = stbtt_GetFontOffsetForIndex(face->data, 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data, offset)) return false;
  face_ = std::move(face);
  return true;
#else
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (bytes.size() > kMaxFontBytes) return false;
  return LoadBytes(std::move(bytes));
#endif
}

bool Font::LoadBytes(std::vector<std::uint8_t> bytes) {
  face_.reset();
  glyphs_.clear();
  if (bytes.empty()) return false;
  auto face = std::make_unique<Face>();
  face->bytes = std::move(bytes);
  // Taken after the move, so that it points into the buffer the face now owns.
  face->data = face->bytes.data();
  face->size = face->bytes.size();
  int offset = stbtt_GetFontOffsetForIndex(face->data, 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data, offset)) return false;
  face_ = std::move(face);
  return true;
}

bool Font::loaded() const {
  return face_ != nullptr;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
  static const Glyph kNone;
  if (!face_ || pixelSize <= 0) return kNone;
  // The size fills the high 32 bits and the character the low 32, so 'A' (65) at 16 pixels and at
  // 17 pixels get separate entries.
  std::uint64_t key = (std::uint64_t(pixelSize) << 32) | std::uint64_t(codepoint);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  Glyph glyph;
  float scale = stbtt_ScaleForPixelHeight(&face_->info, float(pixelSize));
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face_->info, int(codepoint), &advance, &bearing);
  glyph.advance = advance * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&face_->info, int(codepoint), scale, scale, &x0, &y0, &x1, &y1);
  glyph.left = x0;
  glyph.top = y0;
  glyph.width = std::max(0, x1 - x0);
  glyph.height = std::max(0, y1 - y0);
  // A glyph without ink, such as a space, keeps an empty mask but is still cached for its advance.
  if (glyph.width > 0 && glyph.height > 0) {
    glyph.coverage.resize(std::size_t(glyph.width) * std::size_t(glyph.height));
    stbtt_MakeCodepointBitmap(&face_->info, glyph.coverage.data(), glyph.width, glyph.height,
                              glyph.width, scale, scale, int(codepoint));
  }
  // References to unordered_map elements survive later insertions, so a returned glyph stays valid
  // until the next load clears the cache.
  return glyphs_.emplace(key, std::move(glyph)).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
  if (!face_ || pixelSize <= 0) return 0;
  float scale = stbtt_ScaleForPixelHeight(&face_->info, float(pixelSize));
  return stbtt_GetCodepointKernAdvance(&face_->info, int(left), int(right)) * scale;
}

Font::Metrics Font::GetMetrics(int pixelSize) const {
  Metrics metrics;
  if (!face_ || pixelSize <= 0) return metrics;
  float scale = stbtt_ScaleForPixelHeight(&face_->info, float(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
  metrics.ascent = ascent * scale;
  // The font gives the descent as a negative number below the baseline. With ascent 1900, descent
  // -500, gap 0 and 24 pixels, the scale is 0.01, giving 19, 5 and a line height of 24.
  metrics.descent = -descent * scale;
  metrics.lineHeight = (ascent - descent + gap) * scale;
  return metrics;
}

std::u32string Font::DecodeUtf8(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  // A malformed byte shows as the replacement character; reading goes on at the next byte.
  for (std::size_t i = 0; i < text.size();) {
    Utf8Character character = ReadUtf8Character(text, i);
    result.push_back(character.value);
    i += character.length;
  }
  return result;
}

std::string Font::DefaultPath() {
  const char* chosen = std::getenv("BRICKFALL_FONT");
  return chosen && *chosen ? std::string(chosen) : std::string(kSystemRegular);
}

std::string Font::DefaultBoldPath() {
  const char* chosen = std::getenv("BRICKFALL_FONT");
  if (chosen && *chosen) {
    std::string path(chosen);
    const std::string plain = "DejaVuSans.ttf";
    // Only the end of the path is compared, so "/fonts/DejaVuSans.ttf" becomes
    // "/fonts/DejaVuSans-Bold.ttf"; a path with another ending serves for bold text as it is.
    if (path.size() >= plain.size() &&
        path.compare(path.size() - plain.size(), plain.size(), plain) == 0) {
      return path.substr(0, path.size() - plain.size()) + "DejaVuSans-Bold.ttf";
    }
    return path;
  }
  return kSystemBold;
}

}  // namespace engine
