/*
 * Checks the sprites that RegisterGameArt puts into a Resources: that they exist, show something,
 * and have the world size, pivot and lightness the game relies on. The art is registered once for
 * the suite and shared through a static pointer, so the tests only read it and can run in any
 * order. They look sprites up by atlas and name through one helper. A table of names drives the
 * existence test, and its first row also drives the brick size test.
 */
#include "art/game_art.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/brick_palette.hpp"

namespace {

using engine::Resources;
using engine::Sprite;
using engine::SpriteAtlas;

struct AtlasNames {
  std::string atlas;
  std::vector<std::string> sprites;
};

// The "bricks" row must stay first, because the brick size test reads kExpected[0]. The table is a
// minimum: a missing sprite fails, an extra one in an atlas goes unnoticed.
const std::vector<AtlasNames> kExpected = {
    {"bricks", {"brickBlue",         "brickGreen",         "brickOrange",    "brickRed",
                "brickYellow",       "brickCyan",          "brickPurple",    "brickDarkBrown",
                "brickDarkRed",      "brickDarkPurple",    "brickDarkCyan",  "brickWhite",
                "brickDarkYellow",   "brickDarkOrange",    "brickDarkGreen", "brickDarkBlue",
                "unbreakable-brick", "unbreakable-circle", "corner-brick",   "brick-ghost"}},
    {"powerups", {"bomb", "bullets", "fireball", "multiballs", "fastforward"}},
    {"field",
     {"ball", "paddle", "ff-paddle", "drop", "shadow", "glow", "particle", "spark", "smoke",
      "shard", "aim-arrow", "router-indicator", "bullet", "flash", "circle-wave", "white",
      "bg-figure"}},
    {"ui",
     {"star", "star-outline", "heart", "heart-plus", "heart-plus-disabled", "volumeButton",
      "muteButton", "pause", "resume", "lock", "panel", "button", "back-arrow", "cloud", "play",
      "gear"}},
};

class GameArtTest : public testing::Test {
 protected:
  // Runs once before the first test, which saves registering the art again for each one.
  static void SetUpTestSuite() {
    resources_ = new Resources;
    brickfall::RegisterGameArt(*resources_);
  }
  static void TearDownTestSuite() {
    delete resources_;
    resources_ = nullptr;
  }
  // A missing atlas gives an empty Sprite instead of a null dereference, so a caller's empty()
  // check covers a wrong atlas as well as a wrong name.
  static Sprite Get(const std::string& atlas, const std::string& name) {
    const SpriteAtlas* a = resources_->Atlas(atlas);
    return a ? a->GetSprite(name) : Sprite{};
  }
  static Resources* resources_;
};

Resources* GameArtTest::resources_ = nullptr;

bool HasVisiblePixel(const engine::Bitmap& bitmap) {
  // Starts at byte 3, the first pixel's alpha, and steps over whole RGBA pixels. A bitmap without
  // pixels counts as not visible.
  for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4)
    if (bitmap.rgba[i] > 0) return true;
  return false;
}

TEST_F(GameArtTest, EveryNamedSpriteExistsAndShowsSomething) {
  for (const auto& [atlas, names] : kExpected) {
    ASSERT_NE(resources_->Atlas(atlas), nullptr) << atlas;
    for (const auto& name : names) {
      SCOPED_TRACE(atlas + "/" + name);
      Sprite sprite = Get(atlas, name);
      ASSERT_FALSE(sprite.empty());
      // A sprite from the atlas carries a suffix on its name: "bomb" comes back as "bomb(Clone)".
      EXPECT_EQ(sprite.name, name + "(Clone)");
      // Four bytes a pixel; the loops that step by 4 rely on this.
      EXPECT_EQ(sprite.bitmap->rgba.size(),
                std::size_t(sprite.bitmap->width) * std::size_t(sprite.bitmap->height) * 4);
      EXPECT_GT(sprite.pixelsPerUnit, 0);
      EXPECT_TRUE(HasVisiblePixel(*sprite.bitmap));
    }
  }
}

TEST_F(GameArtTest, EachBrickColourHasAMarkOfItsOwnShape) {
  std::vector<std::vector<std::uint8_t>> seen;
  for (const auto& entry : brickfall::BrickPalette::Entries()) {
    SCOPED_TRACE(entry.mark);
    Sprite mark = Get("bricks", entry.mark);
    ASSERT_FALSE(mark.empty());
    ASSERT_TRUE(HasVisiblePixel(*mark.bitmap));
    EXPECT_LT(mark.size().x, 1.0f);  // within its brick
    // Compares the whole pixel buffer with those of the earlier marks. The mark joins the list
    // only afterwards, or it would match itself.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), mark.bitmap->rgba), 0);
    seen.push_back(mark.bitmap->rgba);
  }
}

TEST_F(GameArtTest, BricksAreOneWorldUnitSquare) {
  for (const auto& name : kExpected[0].sprites) {
    engine::Vec2 size = Get("bricks", name).size();
    EXPECT_FLOAT_EQ(size.x, 1) << name;
    EXPECT_FLOAT_EQ(size.y, 1) << name;
  }
}

// The sizes things are seen at in play: the object scale each is drawn at and the width, in
// world units, it should have there.
TEST_F(GameArtTest, WorldSizesAtTheirScalesMatchTheirTargets) {
  // The width is the one after scaling: a power-up drawn at 0.37 to be 0.35 wide needs a sprite of
  // about 0.95 units.
  struct Case {
    const char* atlas;
    const char* name;
    float scale;
    float width;
  };
  const Case cases[] = {
      {"field", "ball", 0.05502027f, 0.28f},     {"field", "shadow", 0.05502027f, 0.28f},
      {"field", "drop", 0.18f, 0.216f},          {"field", "paddle", 1, 1.4f},
      {"powerups", "bomb", 0.37f, 0.35f},        {"powerups", "bullets", 0.37f, 0.35f},
      {"powerups", "fireball", 0.37f, 0.35f},    {"powerups", "multiballs", 0.37f, 0.35f},
      {"powerups", "fastforward", 0.37f, 0.35f},
  };
  for (const Case& c : cases) {
    float width = Get(c.atlas, c.name).size().x * c.scale;
    // The tolerance is 15% of the target, so the ball may be from 0.238 to 0.322 wide.
    EXPECT_NEAR(width, c.width, c.width * 0.15f) << c.atlas << "/" << c.name;
  }
  EXPECT_NEAR(Get("field", "paddle").size().y, 0.28f, 0.28f * 0.15f);
  EXPECT_GT(Get("field", "ff-paddle").size().x, Get("field", "paddle").size().x);
}

TEST_F(GameArtTest, AimArrowTurnsAboutItsTail) {
  Sprite arrow = Get("field", "aim-arrow");
  // The pivot is a fraction of the sprite's size: (0, 0.5) is the middle of the left edge, so the
  // arrow lies along +x from there.
  EXPECT_EQ(arrow.pivot.x, 0);
  EXPECT_EQ(arrow.pivot.y, 0.5f);
  EXPECT_GT(arrow.size().x, arrow.size().y);
}

// Sprites that code tints must be light: a dark or coloured picture would hide the tint.
TEST_F(GameArtTest, TintedSpritesAreLightGreys) {
  const std::pair<const char*, const char*> tinted[] = {
      {"bricks", "unbreakable-brick"},
      {"bricks", "unbreakable-circle"},
      {"bricks", "corner-brick"},
      {"field", "ball"},
      {"field", "paddle"},
      {"field", "drop"},
      {"field", "bullet"},
      {"field", "aim-arrow"},
      {"field", "white"},
      {"ui", "star"},
  };
  for (const auto& [atlas, name] : tinted) {
    const engine::Bitmap& b = *Get(atlas, name).bitmap;
    // Sums weighted by alpha, so clear pixels count for nothing and soft edges count in part. An
    // opaque pixel of 200, 195, 190 adds 585/765, about 0.76, to the brightness and 10/255, about
    // 0.04, to the chroma.
    double sum = 0, weight = 0, chroma = 0;
    for (std::size_t i = 0; i < b.rgba.size(); i += 4) {
      double a = b.rgba[i + 3] / 255.0;
      int hi = std::max({b.rgba[i], b.rgba[i + 1], b.rgba[i + 2]});
      int lo = std::min({b.rgba[i], b.rgba[i + 1], b.rgba[i + 2]});
      sum += a * (b.rgba[i] + b.rgba[i + 1] + b.rgba[i + 2]) / (3 * 255.0);
      chroma += a * (hi - lo) / 255.0;
      weight += a;
    }
    // Dividing by the summed alpha gives the average over the visible picture, whatever share of
    // the bitmap it fills.
    EXPECT_GT(sum / weight, 0.7) << atlas << "/" << name;
    EXPECT_LT(chroma / weight, 0.05) << atlas << "/" << name;
  }
}

TEST_F(GameArtTest, WhiteIsAPlainOpaqueSquare) {
  const engine::Bitmap& b = *Get("field", "white").bitmap;
  EXPECT_EQ(b.width, 4);
  EXPECT_EQ(b.height, 4);
  // Covers the alpha bytes too, so the square is solid right to its edges.
  for (std::uint8_t v : b.rgba) EXPECT_EQ(v, 255);
}

}  // namespace
