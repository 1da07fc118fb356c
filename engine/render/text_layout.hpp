#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/font.hpp"
#include "engine/render/rasterizer.hpp"
#include "engine/ui/text_label.hpp"

namespace engine {

/// Lays text out in a box and draws it: lines break at '\n' and, between words, where the next
/// word would pass the box's width (a word longer than the width keeps a line of its own). Text
/// that still does not fit (a word wider than the box, more lines than its height holds) is
/// drawn smaller, down to kSmallestScale of its size. The block of lines is centred vertically
/// in the box and each line aligned left, centred or right. Pens sit on whole pixels so glyphs
/// stay sharp.
class TextLayout {
 public:
  /// The smallest a text is drawn to fit its box, as a share of its size.
  static constexpr float kSmallestScale = 0.6f;

  /// Text laid out for a box: the size it is drawn at, its lines, and whether they fit.
  struct Fitted {
    int pixelSize = 0;
    std::vector<std::u32string> lines;
    bool fits = true;
  };

  /// A box in framebuffer pixels, origin top left, y down.
  struct Box {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
  };

  /// Width of one line of text, pixels.
  static float Measure(Font& font, const std::u32string& line, int pixelSize);
  /// The text broken into lines no wider than `maxWidth` pixels (no limit when 0 or less).
  static std::vector<std::u32string> BreakLines(Font& font, const std::u32string& text,
                                                int pixelSize, float maxWidth);
  /// Height of `lines` lines of ink: the line pitch between them, the glyphs' full height on the
  /// last. Pixels.
  static float BlockHeight(Font& font, std::size_t lines, int pixelSize);
  /// `text` laid out in a box `width` × `height` pixels at `pixelSize` or, when it does not fit
  /// there, at the largest smaller size that fits (not below kSmallestScale of it). When it fits
  /// at no size, it is cut to the box at the smallest (see CutToBox) and `fits` is false.
  static Fitted Fit(Font& font, const std::u32string& text, int pixelSize, float width,
                    float height);
  /// `lines` cut to a box `width` × `height` pixels: the lines below it are left out, and a line
  /// too wide, or the last one kept when lines were left out, ends in "..." where it still fits.
  static std::vector<std::u32string> CutToBox(Font& font, std::vector<std::u32string> lines,
                                              int pixelSize, float width, float height);
  /// Fits `text` to `box` and draws it.
  static void Draw(Rasterizer& rasterizer, Font& font, const std::string& text, const Box& box,
                   int pixelSize, TextLabel::Alignment alignment, Color color, Vec2 offset = {});
  /// Draws text already broken into `lines` (by Fit or BreakLines) in `box` shifted by `offset`
  /// pixels, at `pixelSize`, in `color`.
  static void DrawLines(Rasterizer& rasterizer, Font& font,
                        const std::vector<std::u32string>& lines, const Box& box, int pixelSize,
                        TextLabel::Alignment alignment, Color color, Vec2 offset = {});
};

}  // namespace engine
