/*
 * Turns a text into lines that suit a box and paints them. Fit tries sizes from the wanted one
 * downwards, wrapping with BreakLines and checking with BlockHeight and Measure; when no tried
 * size passes, CutToBox shortens the lines instead. DrawLines then places the glyphs, and must be
 * given the pixel size the lines were fitted at.
 */
#include "engine/render/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Kerning is added between neighbours only, exactly as DrawLines moves its pen; the two must
// change together or alignment no longer matches what is painted.
float TextLayout::Measure(Font& font, const std::u32string& line, int pixelSize) {
  float width = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    width += font.GetGlyph(line[i], pixelSize).advance;
    if (i + 1 < line.size()) width += font.Kerning(line[i], line[i + 1], pixelSize);
  }
  return width;
}

// Gives at least one line: an empty text or a trailing newline yields an empty one. A maxWidth of
// zero or less leaves only the newlines as breaks.
std::vector<std::u32string> TextLayout::BreakLines(Font& font, const std::u32string& text,
                                                   int pixelSize, float maxWidth) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(U'\n', start);
    std::u32string paragraph =
        text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
    if (maxWidth <= 0 || Measure(font, paragraph, pixelSize) <= maxWidth) {
      lines.push_back(paragraph);
    } else {
      // Greedy: words go on the current line while it stays within the width.
      std::u32string current;
      std::size_t at = 0;
      while (at < paragraph.size()) {
        std::size_t space = paragraph.find(U' ', at);
        std::u32string word =
            paragraph.substr(at, space == std::u32string::npos ? std::u32string::npos : space - at);
        at = space == std::u32string::npos ? paragraph.size() : space + 1;
        // Runs of spaces give empty words, so a wrapped paragraph loses doubled and leading
        // spaces, while one that fits whole keeps them.
        if (word.empty()) continue;
        std::u32string candidate = current.empty() ? word : current + U' ' + word;
        // A word wider than maxWidth is still taken on an empty line and stands there too wide;
        // Fit notices by measuring each line again.
        if (current.empty() || Measure(font, candidate, pixelSize) <= maxWidth) {
          current = std::move(candidate);
        } else {
          lines.push_back(std::move(current));
          current = std::move(word);
        }
      }
      lines.push_back(std::move(current));
    }
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The last line counts without the gap below it: three lines of height 20 with ascent 15 and
// descent 4 take 40 + 19 = 59, not 60.
float TextLayout::BlockHeight(Font& font, std::size_t lines, int pixelSize) {
  if (lines == 0) return 0;
  Font::Metrics metrics = font.GetMetrics(pixelSize);
  return metrics.lineHeight * float(lines - 1) + metrics.ascent + metrics.descent;
}

TextLayout::Fitted TextLayout::Fit(Font& font, const std::u32string& text, int pixelSize,
                                   float width, float height) {
  Fitted fitted;
  int smallest = std::max(1, int(std::ceil(float(pixelSize) * kSmallestScale)));
  // Within half a pixel counts as inside: the box's edges fall between pixels too.
  constexpr float kSlack = 0.5f;
  auto fitsAt = [&](int size, std::vector<std::u32string>& lines) {
    lines = BreakLines(font, text, size, width);
    if (BlockHeight(font, lines.size(), size) > height + kSlack) return false;
    for (const std::u32string& line : lines) {
      if (Measure(font, line, size) > width + kSlack) return false;
    }
    return true;
  };
  for (int size = pixelSize; size >= smallest;) {
    if (fitsAt(size, fitted.lines)) {
      fitted.pixelSize = size;
      return fitted;
    }
    // Steps of about 4 %, at least a pixel.
    size -= std::max(1, int(float(size) * 0.04f));
  }
  // Nothing fits even at the smallest size (a long name without spaces, a text far too long):
  // the lines are cut to the box, the last one shown ending in "...", so that nothing is drawn
  // outside it. The label is still told it does not fit.
  fitted.pixelSize = smallest;
  fitted.lines = CutToBox(font, BreakLines(font, text, smallest, width), smallest, width + kSlack,
                          height + kSlack);
  fitted.fits = false;
  return fitted;
}

std::vector<std::u32string> TextLayout::CutToBox(Font& font, std::vector<std::u32string> lines,
                                                 int pixelSize, float width, float height) {
  std::size_t kept = lines.size();
  while (kept > 1 && BlockHeight(font, kept, pixelSize) > height) --kept;
  const bool dropped = kept < lines.size();
  lines.resize(kept);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::u32string& line = lines[i];
    const bool last = i + 1 == lines.size();
    // Once lines were dropped, the last one kept gets the dots even if it fits, to show that text
    // is missing.
    if (Measure(font, line, pixelSize) <= width && !(last && dropped)) continue;
    // The longest start of the line that fits with the dots after it.
    std::size_t low = 0;
    std::size_t high = line.size();
    while (low < high) {
      // Rounding up lets the search end: with low 3 and high 4 it tries 4, where rounding down
      // would try 3 for ever. If no start fits, low stays 0 and the dots stand alone.
      std::size_t middle = (low + high + 1) / 2;
      if (Measure(font, line.substr(0, middle) + U"...", pixelSize) <= width) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    line = line.substr(0, low) + U"...";
  }
  return lines;
}

void TextLayout::Draw(Rasterizer& rasterizer, Font& font, const std::string& text, const Box& box,
                      int pixelSize, TextLabel::Alignment alignment, Color color, Vec2 offset) {
  if (!font.loaded() || pixelSize <= 0 || text.empty() || color.a <= 0) return;
  Fitted fitted = Fit(font, Font::DecodeUtf8(text), pixelSize, box.width, box.height);
  DrawLines(rasterizer, font, fitted.lines, box, fitted.pixelSize, alignment, color, offset);
}

void TextLayout::DrawLines(Rasterizer& rasterizer, Font& font,
                           const std::vector<std::u32string>& lines, const Box& box, int pixelSize,
                           TextLabel::Alignment alignment, Color color, Vec2 offset) {
  if (!font.loaded() || pixelSize <= 0 || lines.empty() || color.a <= 0) return;
  Font::Metrics metrics = font.GetMetrics(pixelSize);
  float blockHeight = metrics.lineHeight * float(lines.size());
  float lineTop = box.top + (box.height - blockHeight) * 0.5f + offset.y;
  // Half of a line's gap goes above it, which centres the ink: three lines of height 20, ascent 15
  // and descent 4 in a box 59 high start at -0.5, and the inset of 0.5 brings the ink to 0.
  float inset = (metrics.lineHeight - metrics.ascent - metrics.descent) * 0.5f;
  for (const std::u32string& line : lines) {
    // Aligned by the ink, which may reach a little past the first and last pens.
    float inkLeft = 0, inkRight = Measure(font, line, pixelSize);
    if (!line.empty()) {
      const Font::Glyph& first = font.GetGlyph(line.front(), pixelSize);
      const Font::Glyph& last = font.GetGlyph(line.back(), pixelSize);
      inkLeft = std::min(0.0f, float(first.left));
      float lastPen = inkRight - last.advance;
      inkRight = std::max(inkRight, std::ceil(lastPen) + float(last.left + last.width));
    }
    float left = box.left + offset.x - inkLeft;
    float spare = box.width - (inkRight - inkLeft);
    if (alignment == TextLabel::Alignment::kCenter) left += spare * 0.5f;
    if (alignment == TextLabel::Alignment::kRight) left += spare;
    // Rounded towards the inside of the box: up when the left edge is the tight one, down
    // otherwise so that the ink does not cross the right edge.
    float pen = alignment == TextLabel::Alignment::kLeft ? std::ceil(left) : std::floor(left);
    int baseline = int(std::round(lineTop + inset + metrics.ascent));
    for (std::size_t i = 0; i < line.size(); ++i) {
      const Font::Glyph& glyph = font.GetGlyph(line[i], pixelSize);
      if (!glyph.coverage.empty()) {
        rasterizer.DrawMask(glyph.coverage.data(), glyph.width, glyph.height, glyph.width,
                            int(std::round(pen)) + glyph.left, baseline + glyph.top, color);
      }
      // The pen keeps its fraction and is rounded only to place a glyph: advances of 7.4 from 0
      // give 0, 7 and 15, so errors do not add up.
      pen += glyph.advance;
      if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1], pixelSize);
    }
    lineTop += metrics.lineHeight;
  }
}

}  // namespace engine
