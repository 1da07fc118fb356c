/*
 * Checks that the game's sprite atlases are the same whether they are read from the file made by
 * the build or painted by code. ExpectSameArt compares two lists of atlases down to their pixels
 * and serves three tests: the build's file against PaintGameArt, an encoded atlas against its
 * source, and the atlases registered by RegisterGameArt when the file is absent or damaged.
 * Damaged bytes must make SpriteAtlasFile::Read return nothing, which the painted fallback relies
 * on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art/game_art.hpp"
#include "engine/core/sprite_atlas_file.hpp"

namespace {

using engine::SpriteAtlas;
using engine::SpriteAtlasFile;

std::optional<std::vector<SpriteAtlas>> ReadBytes(const std::vector<std::uint8_t>& bytes) {
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  // The reader is told the number of bytes as well as given the stream, so it can weigh sizes
  // claimed in the data against what is really there.
  return SpriteAtlasFile::Read(in, bytes.size());
}

/// Every atlas of `expected` is in `actual` with the same sprites, sizes, pivots and pixels.
void ExpectSameArt(const std::vector<SpriteAtlas>& expected,
                   const std::vector<SpriteAtlas>& actual) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t a = 0; a < expected.size(); ++a) {
    const SpriteAtlas& want = expected[a];
    const SpriteAtlas& got = actual[a];
    EXPECT_EQ(got.name(), want.name());
    // Equal counts, together with every expected name being found below, mean that there are no
    // extra sprites either.
    ASSERT_EQ(got.sprites().size(), want.sprites().size()) << want.name();
    for (const auto& [name, sprite] : want.sprites()) {
      ASSERT_TRUE(got.Has(name)) << want.name() << "/" << name;
      const engine::Sprite& baked = got.sprites().at(name);
      EXPECT_EQ(baked.pixelsPerUnit, sprite.pixelsPerUnit) << name;
      EXPECT_EQ(baked.pivot.x, sprite.pivot.x) << name;
      EXPECT_EQ(baked.pivot.y, sprite.pivot.y) << name;
      // Both bitmaps are read through pointers below, so a null one has to stop the comparison
      // here.
      ASSERT_TRUE(baked.bitmap && sprite.bitmap) << name;
      EXPECT_EQ(baked.bitmap->width, sprite.bitmap->width) << name;
      EXPECT_EQ(baked.bitmap->height, sprite.bitmap->height) << name;
      // A plain comparison inside EXPECT_TRUE keeps a failure from printing whole pixel arrays.
      EXPECT_TRUE(baked.bitmap->rgba == sprite.bitmap->rgba) << name << ": other pixels";
    }
  }
}

TEST(BakedArtTest, TheBuildsFileHoldsWhatTheCodePaints) {
  const std::filesystem::path path =
      std::filesystem::path(BRICKFALL_BUILD_RESOURCES) / brickfall::kBakedArtPath;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path << " was not made by the build";
  auto baked = SpriteAtlasFile::Read(in, std::filesystem::file_size(path));
  ASSERT_TRUE(baked) << path << " is not a whole atlas file";
  ExpectSameArt(brickfall::PaintGameArt(), *baked);
}

TEST(BakedArtTest, AtlasFilesReadBackAsWrittenAndRefuseDamage) {
  SpriteAtlas atlas("test");
  engine::Sprite sprite;
  sprite.name = "dot";
  sprite.pixelsPerUnit = 32;
  sprite.pivot = {0.25f, 1};
  auto bitmap = std::make_shared<engine::Bitmap>(3, 2);
  // Steps of 11 give each of the 24 bytes of a 3 by 2 RGBA bitmap its own value, from 0 to 253, so
  // swapped or shifted bytes are noticed.
  for (std::size_t i = 0; i < bitmap->rgba.size(); ++i) bitmap->rgba[i] = std::uint8_t(i * 11);
  sprite.bitmap = bitmap;
  atlas.Add(sprite);
  const std::vector<std::uint8_t> bytes = SpriteAtlasFile::Encode({atlas, SpriteAtlas("empty")});
  auto back = ReadBytes(bytes);
  ASSERT_TRUE(back);
  ExpectSameArt({atlas, SpriteAtlas("empty")}, *back);

  // Offsets of the first sprite's fields: magic 8, atlas count 4, "test" 2 + 4, sprite count 4,
  // "dot" 2 + 3, then pixels per unit, pivot x, pivot y, width, height.
  constexpr std::size_t kWidth = 8 + 4 + 6 + 4 + 5 + 12;
  auto with = [&](std::size_t at, std::uint32_t value) {
    std::vector<std::uint8_t> changed = bytes;
    // Writes the value lowest byte first over four bytes of a copy, leaving the original for the
    // next case.
    for (int k = 0; k < 4; ++k) changed[at + std::size_t(k)] = std::uint8_t(value >> (8 * k));
    return changed;
  };
  std::vector<std::uint8_t> badMagic = bytes;
  badMagic[0] = 'X';
  // Offset 8 is the atlas count, right after the magic, and kWidth - 12 is pixels per unit, three
  // 4-byte fields before the width. A cut at 15 bytes leaves one letter of "test", whose text
  // starts at 8 + 4 + 2 = 14. A width of 4000 with height 2 would need 32000 bytes of pixels, far
  // more than the file has.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } damaged[] = {
      {"empty", {}},
      {"not an atlas file", badMagic},
      {"cut short in the pixels", {bytes.begin(), bytes.end() - 9}},
      {"cut short in a name", {bytes.begin(), bytes.begin() + 15}},
      {"bytes after the end",
       [&] {
         auto longer = bytes;
         longer.push_back(0);
         return longer;
       }()},
      {"more atlases than allowed", with(8, SpriteAtlasFile::kMaxAtlases + 1)},
      {"wider than allowed", with(kWidth, SpriteAtlasFile::kMaxSide + 1)},
      {"more pixels than bytes", with(kWidth, 4000)},
      {"no pixels per unit", with(kWidth - 12, 0)},
      {"pixels per unit not a number", with(kWidth - 12, 0x7FC00000u)},
  };
  for (const auto& bad : damaged) EXPECT_FALSE(ReadBytes(bad.bytes)) << bad.what;
}

TEST(BakedArtTest, AMissingOrDamagedFileIsPaintedInstead) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("brickfall-baked-art-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "art");
  const std::vector<SpriteAtlas> painted = brickfall::PaintGameArt();
  for (bool present : {false, true}) {
    // The stream is a temporary, so the file is written and closed before RegisterGameArt looks
    // for it.
    if (present) std::ofstream(root / brickfall::kBakedArtPath) << "BFATLAS1 but then nothing";
    engine::Resources resources;
    resources.SetRoot(root.string());
    brickfall::RegisterGameArt(resources);
    std::vector<SpriteAtlas> registered;
    for (const SpriteAtlas& atlas : painted) {
      ASSERT_TRUE(resources.Atlas(atlas.name())) << atlas.name();
      // Collected in the order of the painted list, because ExpectSameArt pairs atlases by
      // position.
      registered.push_back(*resources.Atlas(atlas.name()));
    }
    ExpectSameArt(painted, registered);
  }
  std::filesystem::remove_all(root);
}

}  // namespace
