/*
 * Checks the text side of rendering: decoding UTF-8, loading a font, and measuring and breaking
 * lines. Decoding needs no font, while the line tests load the default one and derive box widths
 * from a measured word, so they do not depend on its exact metrics.
 */
#include "engine/render/font.hpp"

#include <gtest/gtest.h>

#include "engine/render/text_layout.hpp"

namespace {

using engine::Font;
using engine::TextLayout;

TEST(FontTest, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    const char* what;
    std::string text;
    std::u32string expected;
  };
  // A malformed sequence gives one U+FFFD for each of its bytes, not one for the whole: ED A0 80
  // becomes three.
  const Case cases[] = {
      {"plain", "x1/3", U"x1/3"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x98\x85\xF0\x9F\x99\x82",
       U"\u00E9\u2605\U0001F642"},
      {"stray continuation byte", "a\x80z", U"a\uFFFDz"},
      {"cut short at the end", "a\xE2\x98", U"a\uFFFD\uFFFD"},
      {"overlong form", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Font::DecodeUtf8(c.text), c.expected) << c.what;
  }
}

TEST(FontTest, UnreadableFilesLoadNothing) {
  Font font;
  EXPECT_FALSE(font.LoadFile("/nonexistent/font.ttf"));
  EXPECT_FALSE(font.LoadBytes({1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_FALSE(font.loaded());
  // Asking for a glyph without a loaded font gives an empty one instead of failing.
  EXPECT_TRUE(font.GetGlyph(U'A', 20).coverage.empty());
}

TEST(FontTest, BreaksLinesAtNewlinesAndBetweenWords) {
  Font font;
  ASSERT_TRUE(font.LoadFile(Font::DefaultPath()));
  float word = TextLayout::Measure(font, U"brick", 20);
  EXPECT_GT(word, 20);
  // Measuring has already filled the glyph cache.
  EXPECT_GT(font.cachedGlyphs(), 0u);

  // 2.2 word widths hold two words and the space between them but not a third. The space or
  // newline at a break is dropped from the lines.
  auto lines = TextLayout::BreakLines(font, U"brick brick brick\nball", 20, word * 2.2f);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], U"brick brick");
  EXPECT_EQ(lines[1], U"brick");
  EXPECT_EQ(lines[2], U"ball");

  // A word wider than the box keeps a line of its own; no width means no wrapping.
  lines = TextLayout::BreakLines(font, U"a bricks b", 20, word * 0.5f);
  EXPECT_EQ(lines, (std::vector<std::u32string>{U"a", U"bricks", U"b"}));
  EXPECT_EQ(TextLayout::BreakLines(font, U"a b c", 20, 0).size(), 1u);
}

}  // namespace
