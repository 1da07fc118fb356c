#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// A TrueType font drawn into coverage masks, one per glyph and pixel size, kept once made.
/// Sizes are whole pixels: the height from the lowest descender to the highest ascender.
class Font {
 public:
  /// One glyph at one size. Its mask's top-left pixel lies `left`, `top` pixels from the pen on
  /// the baseline (y down); the pen then moves on by `advance` pixels.
  struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float advance = 0;
    std::vector<std::uint8_t> coverage;
  };
  /// Vertical measures at one size, pixels: above and below the baseline, and between the
  /// baselines of two lines.
  struct Metrics {
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;
  };

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Reads a .ttf file; false (and no font) when it cannot be read or parsed.
  bool LoadFile(const std::string& path);
  bool LoadBytes(std::vector<std::uint8_t> bytes);
  bool loaded() const;

  const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
  /// Extra advance between two neighbouring characters, pixels.
  float Kerning(char32_t left, char32_t right, int pixelSize) const;
  Metrics GetMetrics(int pixelSize) const;
  /// Glyphs made so far, all sizes.
  std::size_t cachedGlyphs() const { return glyphs_.size(); }

  /// The characters of UTF-8 text; a malformed byte becomes U+FFFD.
  static std::u32string DecodeUtf8(std::string_view text);

  /// The regular face: $BRICKFALL_FONT, else DejaVu Sans from the system's fonts.
  static std::string DefaultPath();
  /// The bold face: beside $BRICKFALL_FONT when that names a DejaVu Sans file, else DejaVu Sans
  /// Bold from the system's fonts.
  static std::string DefaultBoldPath();

 private:
  struct Face;
  std::unique_ptr<Face> face_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace engine
