/*
 * Covers the path of a text from UTF-8 bytes to lines that fit a box: decoding, font loading,
 * breaking into lines, cutting and fitting. The layout tests load the default font and derive
 * their box sizes from measured words, so they do not depend on the widths of a particular font.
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
  // Malformed input gives one U+FFFD for each bad byte, not one for each broken sequence: the
  // three bytes of a surrogate become three marks.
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
  // Asking a font that failed to load for a glyph is allowed and gives an empty picture.
  EXPECT_TRUE(font.GetGlyph(U'A', 20).coverage.empty());
}

TEST(FontTest, BreaksLinesAtNewlinesAndBetweenWords) {
  Font font;
  ASSERT_TRUE(font.LoadFile(Font::DefaultPath()));
  float word = TextLayout::Measure(font, U"brick", 20);
  EXPECT_GT(word, 20);
  EXPECT_GT(font.cachedGlyphs(), 0u);

  // A width of 2.2 words holds two words and the space between them but not a third; the newline
  // then breaks the line whatever room is left.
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

TEST(FontTest, ATextThatFitsAtNoSizeIsCutToItsBox) {
  Font font;
  ASSERT_TRUE(font.LoadFile(Font::DefaultPath()));
  const int size = 20;
  const float box = TextLayout::Measure(font, U"WWWWWW", size);
  // The extra pixel is slack against rounding, and is too little to let a second line in.
  const float oneLine = TextLayout::BlockHeight(font, 1, size) + 1;
  struct Case {
    const char* what;
    std::u32string text;
    float height;
    std::size_t lines;
    bool cut;  // the last line ends in "..."
  };
  const Case cases[] = {
      {"a word wider than the box", U"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", oneLine, 1, true},
      {"lines below the box", U"WW\nWW\nWW", oneLine, 1, true},
      {"both", U"WWWWWWWWWW\nWW", oneLine, 1, true},
      {"nothing to cut", U"WW\nWW", TextLayout::BlockHeight(font, 2, size) + 1, 2, false},
  };
  for (const Case& c : cases) {
    std::vector<std::u32string> lines = TextLayout::CutToBox(
        font, TextLayout::BreakLines(font, c.text, size, box), size, box, c.height);
    // This must stop the test on a mismatch, since back() on an empty list is undefined.
    ASSERT_EQ(lines.size(), c.lines) << c.what;
    const std::u32string& last = lines.back();
    // The size is tested first because size() - 3 is unsigned and would wrap around for a shorter
    // line, making substr throw.
    EXPECT_EQ(last.size() > 3 && last.substr(last.size() - 3) == U"...", c.cut) << c.what;
    EXPECT_EQ(last.substr(0, 2), U"WW") << c.what;
    for (const std::u32string& line : lines) {
      // The dots count toward the width too, so the cut has to leave room for them.
      EXPECT_LE(TextLayout::Measure(font, line, size), box) << c.what;
    }
  }

  // Fit cuts only what fits at no size, and says so.
  TextLayout::Fitted name =
      TextLayout::Fit(font, U"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", size, box, oneLine);
  EXPECT_FALSE(name.fits);
  ASSERT_EQ(name.lines.size(), 1u);
  // Fit may choose a smaller size than asked, so the line is measured at the size it returned,
  // with half a pixel of tolerance.
  EXPECT_LE(TextLayout::Measure(font, name.lines[0], name.pixelSize), box + 0.5f);
  EXPECT_EQ(name.lines[0].substr(name.lines[0].size() - 3), U"...");
  EXPECT_TRUE(TextLayout::Fit(font, U"WWWW", size, box, oneLine).fits);
}

}  // namespace
