#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/font.hpp"
#include "engine/render/rasterizer.hpp"
#include "engine/ui/text_label.hpp"

namespace engine {

/// Lays text out in a box and draws it: lines break at '\n' and, between words, where the next
/// word would pass the box's width (a word longer than the width keeps a line of its own). The
/// block of lines is centred vertically in the box and each line aligned left, centred or right.
/// Pens sit on whole pixels so glyphs stay sharp.
class TextLayout {
 public:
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
  /// Draws `text` in `box` shifted by `offset` pixels, in `color`.
  static void Draw(Rasterizer& rasterizer, Font& font, const std::string& text, const Box& box,
                   int pixelSize, TextLabel::Alignment alignment, Color color, Vec2 offset = {});
  /// The same for text already broken into `lines` (by BreakLines, for the box's width).
  static void DrawLines(Rasterizer& rasterizer, Font& font,
                        const std::vector<std::u32string>& lines, const Box& box, int pixelSize,
                        TextLabel::Alignment alignment, Color color, Vec2 offset = {});
};

}  // namespace engine
