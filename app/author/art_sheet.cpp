/*
 * Composes PNG pictures of the game's sprites in memory: a labelled contact sheet, a still of a
 * play field and an icon. Each picture starts as a bitmap covered with a background; sprites then
 * reach it through DrawSprite and labels through Font, and both end in Blend, which clips and
 * mixes single pixels. Later drawing lands over earlier drawing, so the order of calls in each
 * composer is the layering. The two ArtSheet entry points build the atlases, run the composers and
 * turn a failure into a message and a non-zero exit code.
 */
#include "app/author/art_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <tuple>
#include <vector>

#include "art/game_art.hpp"
#include "engine/core/png.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace brickfall {
namespace {

using engine::Bitmap;
using engine::Color;
using engine::Sprite;
using engine::SpriteAtlas;

// A 540 x 960 window shows ten world units from top to bottom.
constexpr float kWindowPixelsPerUnit = 96;

// Lays a colour over one pixel by its alpha. Pixels outside the bitmap are dropped here, so
// callers may pass shapes that hang over an edge. The colour and alpha must lie within 0 to 1,
// since nothing clamps the result before it becomes a byte.
void Blend(Bitmap& dst, int x, int y, float r, float g, float b, float a) {
  if (x < 0 || y < 0 || x >= dst.width || y >= dst.height || a <= 0) return;
  std::uint8_t* px = dst.at(x, y);
  // Adding 0.5 rounds to the nearest byte: d = 100, s = 1, a = 0.5 gives 100 + 77.5 + 0.5 = 178.
  auto mix = [a](std::uint8_t d, float s) { return std::uint8_t(d + (s * 255 - d) * a + 0.5f); };
  px[0] = mix(px[0], r), px[1] = mix(px[1], g), px[2] = mix(px[2], b), px[3] = 255;
}

void FillRect(Bitmap& dst, int x0, int y0, int w, int h, Color c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) Blend(dst, x, y, c.r, c.g, c.b, c.a);
}

void Checkerboard(Bitmap& dst, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Squares of 8 pixels: x = 7, y = 0 gives 0 (dark), x = 8, y = 0 gives 1 (light). The
      // pattern shows through wherever a sprite is transparent.
      float v = ((x / 8 + y / 8) % 2) ? 0.55f : 0.35f;
      Blend(dst, x0 + x, y0 + y, v, v, v, 1);
    }
}

// Draws `src` into the rectangle centred on (cx, cy), `w` x `h` pixels, turned `quarterTurns`
// times 90 degrees counter-clockwise, tinted by `tint`; each target pixel averages the source
// pixels under it, as a mipmapped renderer would.
void DrawSprite(Bitmap& dst, const Sprite& sprite, float cx, float cy, float w, float h,
                Color tint = {1, 1, 1, 1}, int quarterTurns = 0) {
  const Bitmap& src = *sprite.bitmap;
  // The caller gives the size of the unturned sprite; an odd number of turns lays it on its side,
  // so the target rectangle swaps its sides.
  if (quarterTurns % 2) std::swap(w, h);
  // Rounded outward, so that pixels the rectangle covers only in part are visited too.
  int x0 = int(std::floor(cx - w / 2)), y0 = int(std::floor(cy - h / 2));
  int x1 = int(std::ceil(cx + w / 2)), y1 = int(std::ceil(cy + h / 2));
  const int n = 4;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          // Position of one of the 4 x 4 sample points within the rectangle, 0 to 1. With w = 10
          // and cx = 5, the first sample of pixel 0 lies at 0.125 / 10 = 0.0125.
          float u = (x + (sx + 0.5f) / n - (cx - w / 2)) / w;
          float v = (y + (sy + 0.5f) / n - (cy - h / 2)) / h;
          // A sample outside adds nothing but still counts in the division by n * n below, which
          // softens edges that fall between pixels.
          if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
          // Each pass takes (u, v) to (1 - v, u): after one turn the target's top left reads the
          // source's top right. The pair is built from the old values before either is assigned.
          for (int t = 0; t < quarterTurns % 4; ++t) std::tie(u, v) = std::pair{1 - v, u};
          // Rounding can bring a fraction just under 1 up to the full width or height; the minimum
          // keeps the index on the last pixel.
          const std::uint8_t* px = src.at(std::min(int(u * src.width), src.width - 1),
                                          std::min(int(v * src.height), src.height - 1));
          float pa = px[3] / 255.0f;
          // Colours are weighted by their alpha, so the hidden colour of transparent pixels does
          // not bleed into the edges.
          r += px[0] / 255.0f * pa, g += px[1] / 255.0f * pa, b += px[2] / 255.0f * pa, a += pa;
        }
      if (a <= 0) continue;
      // Dividing by `a` undoes the weighting. With 8 of 16 samples opaque and the rest clear, the
      // colour stays whole and the alpha becomes 0.5.
      Blend(dst, x, y, r / a * tint.r, g / a * tint.g, b / a * tint.b, a / (n * n) * tint.a);
    }
  }
}

// Draws white text from glyphs rendered once, at construction, into a 512 x 512 coverage bitmap.
// When the font file cannot be read or baked, ok() is false and Draw does nothing, so the sheet
// can still be made without labels.
class Font {
 public:
  Font() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), {});
    if (ttf.empty()) return;
    atlas_.resize(512 * 512);
    // Bakes 96 characters from code 32 on, 12 pixels high. The result is positive only when all of
    // them fitted the bitmap.
    ok_ = stbtt_BakeFontBitmap(ttf.data(), 0, 12, atlas_.data(), 512, 512, 32, 96, glyphs_) > 0;
  }
  bool ok() const { return ok_; }
  // `y` is the baseline, not the top of the text. Both coordinates are copies, which the glyph
  // lookup moves along as it goes.
  void Draw(Bitmap& dst, float x, float y, const std::string& text) {
    if (!ok_) return;
    for (char ch : text) {
      // Characters outside printable ASCII have no place here; they are skipped without taking any
      // width.
      if (ch < 32 || ch >= 127) continue;
      stbtt_aligned_quad q;
      // Advances `x` past the glyph. The last argument asks for quads on whole pixels, so the
      // loops below copy one bitmap pixel to one target pixel.
      stbtt_GetBakedQuad(glyphs_, 512, 512, ch - 32, &x, &y, &q, 1);
      for (int gy = int(q.y0); gy < int(q.y1); ++gy)
        for (int gx = int(q.x0); gx < int(q.x1); ++gx) {
          // The quad's texture coordinates are fractions of 512; multiplying back gives the
          // glyph's corner in the bitmap.
          int ax = int(q.s0 * 512) + gx - int(q.x0), ay = int(q.t0 * 512) + gy - int(q.y0);
          Blend(dst, gx, gy, 1, 1, 1, atlas_[std::size_t(ay) * 512 + std::size_t(ax)] / 255.0f);
        }
    }
  }

 private:
  bool ok_ = false;
  std::vector<unsigned char> atlas_;
  // Indexed by character code minus 32.
  stbtt_bakedchar glyphs_[96];
};

// How large each sprite is drawn in play, as the object scale it is used at.
float InGameScale(const std::string& atlas, const std::string& name) {
  if (atlas == "bricks") return 0.25f;
  if (atlas == "powerups") return 0.37f;
  if (name == "ball" || name == "shadow") return 0.05502027f;
  if (name == "drop") return 0.18f;
  return 1;
}

// Lays the atlases out one below another, each under its own heading and starting on a new row of
// eight cells.
Bitmap ContactSheet(const std::vector<SpriteAtlas>& atlases, Font& font) {
  const int cell = 150, label = 34, columns = 8, gap = 6;
  int rows = 0;
  // Division rounded up: 9 sprites give (9 + 7) / 8 = 2 rows. The step at the end of the drawing
  // loop uses the same sum, and the two must agree or the sheet's height is wrong.
  for (const auto& atlas : atlases) rows += int(atlas.sprites().size() + columns - 1) / columns;
  Bitmap sheet(columns * (cell + gap) + gap,
               rows * (cell + label + gap) + int(atlases.size()) * 24 + gap);
  FillRect(sheet, 0, 0, sheet.width, sheet.height, {0.12f, 0.13f, 0.16f, 1});
  int y = gap;
  for (const auto& atlas : atlases) {
    font.Draw(sheet, gap, y + 16, "atlas \"" + atlas.name() + "\"");
    y += 24;
    int i = 0;
    for (const auto& [name, sprite] : atlas.sprites()) {
      int x = gap + (i % columns) * (cell + gap);
      int cy = y + (i / columns) * (cell + label + gap);
      Checkerboard(sheet, x, cy, cell, cell);
      // Leaves 4 pixels on each side and enlarges at most twice: a longest side of 284 pixels is
      // scaled by 142 / 284 = 0.5, one of 20 pixels by 2.
      float fit =
          std::min(2.0f, float(cell - 8) / std::max(sprite.bitmap->width, sprite.bitmap->height));
      DrawSprite(sheet, sprite, x + cell / 2.0f, cy + cell / 2.0f, sprite.bitmap->width * fit,
                 sprite.bitmap->height * fit);
      // The sprite at its in-game pixel size, in the cell's corner.
      float s = InGameScale(atlas.name(), name) * kWindowPixelsPerUnit;
      engine::Vec2 size = sprite.size();
      // Left out when either side reaches a third of the cell (50 pixels), as it would hide too
      // much of the fitted picture.
      if (size.x * s < cell / 3.0f && size.y * s < cell / 3.0f)
        DrawSprite(sheet, sprite, x + 4 + size.x * s / 2, cy + 4 + size.y * s / 2, size.x * s,
                   size.y * s);
      char dims[64];
      std::snprintf(dims, sizeof dims, "%dx%d px, %.3gx%.3g u", sprite.bitmap->width,
                    sprite.bitmap->height, size.x, size.y);
      // Both baselines, 13 and 28 pixels under the cell, stay within the 34 pixels kept for
      // labels.
      font.Draw(sheet, x, cy + cell + 13, name);
      font.Draw(sheet, x, cy + cell + 28, dims);
      ++i;
    }
    y += int(atlas.sprites().size() + columns - 1) / columns * (cell + label + gap);
  }
  return sheet;
}

// A still of a play field: bricks, metal blocks, corner wedges, a ball, drops, capsules, the
// paddle and the head-up icons, each at its in-game size and tint.
Bitmap PlayFieldStill(const SpriteAtlas& bricks, const SpriteAtlas& powerups,
                      const SpriteAtlas& field, const SpriteAtlas& ui) {
  Bitmap still(540, 960);
  const Color background{0.16f, 0.2f, 0.32f, 1}, accent{1.0f, 0.62f, 0.3f, 1};
  FillRect(still, 0, 0, 540, 960, background);
  auto put = [&](const SpriteAtlas& atlas, const std::string& name, float wx, float wy, float scale,
                 Color tint = {1, 1, 1, 1}, int turns = 0) {
    Sprite s = atlas.GetSprite(name);
    // A name the atlas does not have leaves a gap in the picture rather than stopping it.
    if (s.empty()) return;
    // World (0, 0) is the middle of the picture and world y points up, so it is subtracted: y =
    // 4.7 lands 480 - 451.2 = 28.8 pixels from the top.
    float px = 270 + wx * kWindowPixelsPerUnit, py = 480 - wy * kWindowPixelsPerUnit;
    DrawSprite(still, s, px, py, s.size().x * scale * kWindowPixelsPerUnit,
               s.size().y * scale * kWindowPixelsPerUnit, tint, turns);
  };
  const char* colours[] = {"brickBlue",       "brickGreen",      "brickOrange",    "brickRed",
                           "brickYellow",     "brickCyan",       "brickPurple",    "brickDarkBrown",
                           "brickDarkRed",    "brickDarkPurple", "brickDarkCyan",  "brickWhite",
                           "brickDarkYellow", "brickDarkOrange", "brickDarkGreen", "brickDarkBlue"};
  // Each row starts three colours further on, so that equal colours do not stand in columns; row 1
  // begins with index 3, "brickRed".
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 16; ++col)
      put(bricks, colours[(col + row * 3) % 16], -1.875f + col * 0.25f, 3.2f - row * 0.25f, 0.25f);
  for (int col = 0; col < 6; ++col)
    put(bricks, col % 2 ? "unbreakable-circle" : "unbreakable-brick", -1.5f + col * 0.6f, 0.9f,
        0.25f, accent);
  put(bricks, "brick-ghost", -1.875f, 3.45f, 0.25f, {1, 1, 1, 0.23f});
  put(bricks, "corner-brick", -2.6f, 4.1f, 0.5f, accent, 2);
  put(bricks, "corner-brick", 2.6f, 4.1f, 0.5f, accent, 1);
  // Glow, shadow, ball, in this order: the ball must cover the other two. The shadow sits 0.025
  // units to the left and below, about 2.4 pixels.
  put(field, "glow", 0.3f, -1.2f, 0.6f, accent.WithAlpha(0.5f));
  put(field, "shadow", 0.275f, -1.225f, 0.05502027f);
  put(field, "ball", 0.3f, -1.2f, 0.05502027f, accent);
  put(field, "aim-arrow", -0.5f, -2.36f, 1, accent);
  const char* kinds[] = {"bomb", "bullets", "fireball", "multiballs", "fastforward"};
  for (int i = 0; i < 5; ++i) put(powerups, kinds[i], -2 + i, 0.2f, 0.37f);
  // The drops repeat three heights, -0.5, -0.8 and -1.1, while their colour runs from (184, 180,
  // 255) to (234, 180, 105).
  for (int i = 0; i < 6; ++i)
    put(field, "drop", -1.2f + i * 0.45f, -0.5f - (i % 3) * 0.3f, 0.18f,
        Color::FromBytes(184 + i * 10, 180, 255 - i * 30));
  put(field, "paddle", -0.2f, -3.3f, 1, {0.9f, 0.95f, 1, 1});
  put(field, "bullet", 0.9f, -2.5f, 1, accent);
  put(ui, "heart", -2.4f, 4.7f, 0.4f);
  put(ui, "pause", 2.5f, 4.7f, 0.4f);
  put(ui, "volumeButton", 2.0f, 4.7f, 0.4f);
  for (int i = 0; i < 5; ++i)
    put(ui, i < 3 ? "star" : "star-outline", -0.6f + i * 0.3f, 4.7f, 0.25f,
        i < 3 ? Color{1, 0.8f, 0, 1} : Color{0.82f, 0.72f, 0.65f, 1});
  return still;
}

// The game's icon: four rows of bricks, the ball with its glow and the paddle, on the play
// field's blue, in the middle 80 % of a square `size` pixels wide (a launcher's circle cut).
Bitmap Icon(int size, const SpriteAtlas& bricks, const SpriteAtlas& field) {
  Bitmap icon(size, size);
  const Color top{0.2f, 0.25f, 0.4f, 1}, bottom{0.1f, 0.12f, 0.21f, 1};
  for (int y = 0; y < size; ++y) {
    // Runs from 0 in the top row to just under 1 in the last, blending the two colours row by row.
    float t = float(y) / float(size);
    FillRect(icon, 0, y, size, 1,
             {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
              top.b + (bottom.b - top.b) * t, 1});
  }
  // Three world units across the square.
  const float unit = float(size) / 3;
  // A sprite centred on (wx, wy), `w` × `h` world units.
  auto put = [&](const SpriteAtlas& atlas, const std::string& name, float wx, float wy, float w,
                 float h, Color tint = {1, 1, 1, 1}) {
    // Unlike the still's helper, this one takes the final width and height, so the sprite's own
    // size plays no part. At 192 pixels a unit is 64 pixels and a brick 32 x 16.
    Sprite s = atlas.GetSprite(name);
    if (s.empty()) return;
    DrawSprite(icon, s, float(size) / 2 + wx * unit, float(size) / 2 - wy * unit, w * unit,
               h * unit, tint);
  };
  const char* rows[][4] = {{"brickRed", "brickOrange", "brickYellow", "brickGreen"},
                           {"brickOrange", "brickYellow", "brickGreen", "brickCyan"},
                           {"brickYellow", "brickGreen", "brickCyan", "brickBlue"},
                           {"brickGreen", "brickCyan", "brickBlue", "brickPurple"}};
  const float width = 0.5f, height = 0.25f;  // a brick, world units
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      if (row == 3 && (col == 1 || col == 2)) continue;  // the ball broke these
      // Subtracting 1.5 centres the four columns, and the factors leave narrow gaps. The outer
      // edge lies at 0.795 + 0.25 = 1.045 units, within the 1.2 that the middle 80 % allows.
      put(bricks, rows[row][col], (float(col) - 1.5f) * width * 1.06f,
          0.8f - float(row) * height * 1.12f, width, height);
    }
  }
  const Color accent{1.0f, 0.62f, 0.3f, 1};
  put(field, "glow", 0.15f, -0.35f, 0.55f, 0.55f, accent.WithAlpha(0.55f));
  put(field, "ball", 0.15f, -0.35f, 0.2f, 0.2f, accent);
  put(field, "paddle", -0.1f, -0.95f, 0.9f, 0.13f, {0.9f, 0.95f, 1, 1});
  return icon;
}

}  // namespace

// Returns 2 for a size out of range, before anything is painted, and 1 when the file cannot be
// written.
int ArtSheet::WriteIcon(int size, const std::string& path, std::ostream& errors) {
  if (size < 16 || size > 1024) {
    errors << "the icon's size must be from 16 to 1024 pixels\n";
    return 2;
  }
  if (!engine::WritePng(path, Icon(size, BuildBrickAtlas(), BuildFieldAtlas()))) {
    errors << path << ": cannot write it\n";
    return 1;
  }
  return 0;
}

int ArtSheet::Write(const std::string& folder, std::ostream& errors) {
  std::error_code error;
  // A folder that already exists is not an error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    errors << folder << ": cannot make the folder: " << error.message() << "\n";
    return 1;
  }
  // The order matters: the still below picks its atlases by index.
  std::vector<SpriteAtlas> atlases{BuildBrickAtlas(), BuildPowerUpAtlas(), BuildFieldAtlas(),
                                   BuildUiAtlas()};
  Font font;
  // Only a warning: the pictures are still written and the exit code can still be 0.
  if (!font.ok()) errors << "warning: DejaVu Sans is missing: the sheet has no labels\n";
  const std::string sheet = (std::filesystem::path(folder) / "art-sheet.png").string();
  const std::string still = (std::filesystem::path(folder) / "art-still.png").string();
  if (!engine::WritePng(sheet, ContactSheet(atlases, font))) {
    errors << sheet << ": cannot write it\n";
    return 1;
  }
  // The sheet is already on disk by now and stays there if the still fails.
  if (!engine::WritePng(still, PlayFieldStill(atlases[0], atlases[1], atlases[2], atlases[3]))) {
    errors << still << ": cannot write it\n";
    return 1;
  }
  return 0;
}

}  // namespace brickfall
