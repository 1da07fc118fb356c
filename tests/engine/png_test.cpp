/*
 * Writes a small picture as PNG and reads it back from memory, then feeds the decoder malformed
 * files and compares its exact error text. Png and Header lay those files out byte by byte, so one
 * part can be wrong while the rest stays well formed. The refusals come in three kinds: a broken
 * file structure, more pixels than the caller's limit, and image data that does not decode.
 */
#include "engine/core/png.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.hpp"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& bytes, std::uint32_t value) {
  // PNG numbers are big-endian, so the top byte goes first: 3000 becomes 00 00 0B B8.
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(value >> shift));
}

/// A PNG laid out by hand: the signature and the chunks given as (type, data), each with a
/// checksum field (left 0: stb_image does not check it).
Bytes Png(const std::vector<std::pair<std::string, Bytes>>& chunks) {
  Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const auto& [type, data] : chunks) {
    // The length counts the data alone, without the type or the checksum.
    Append(bytes, std::uint32_t(data.size()));
    bytes.insert(bytes.end(), type.begin(), type.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    Append(bytes, 0);
  }
  return bytes;
}

Bytes Header(std::uint32_t width, std::uint32_t height) {
  Bytes data;
  Append(data, width);
  Append(data, height);
  data.insert(data.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  return data;
}

TEST(PngTest, WrittenPictureDecodesFromMemory) {
  testing_support::TempDir dir;
  Bitmap picture(3, 2);
  for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = std::uint8_t(i * 9);
  ASSERT_TRUE(WritePng(dir.File("p.png"), picture));
  std::ifstream in(dir.File("p.png"), std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), {});

  // The limit counts pixels and is inclusive: 3 × 2 = 6 passes here, while 5 is refused below.
  std::optional<Bitmap> read = DecodePng(bytes, 6, nullptr);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 3);
  EXPECT_EQ(read->rgba, picture.rgba);
  std::string error;
  EXPECT_FALSE(DecodePng(bytes, 5, &error));
  EXPECT_EQ(error, "the picture is too large");
}

TEST(PngTest, HostileBytesAreRefused) {
  const Bytes pixels = {0x78, 0x9c, 0x63, 0x60, 0x00, 0x00, 0x00, 0x05, 0x00, 0x01};
  struct Case {
    const char* name;
    Bytes bytes;
    const char* error;
  };
  const Case cases[] = {
      {"nothing", {}, "not a PNG picture"},
      {"the signature alone", Png({}), "not a PNG picture"},
      {"text", Bytes{'P', 'N', 'G', '?'}, "not a PNG picture"},
      {"an empty first image chunk",
       Png({{"IHDR", Header(1, 1)}, {"IDAT", {}}, {"IDAT", pixels}, {"IEND", {}}}),
       "not a PNG picture"},
      {"a chunk longer than the file",
       [&] {
         Bytes bytes = Png({{"IHDR", Header(1, 1)}, {"IDAT", pixels}, {"IEND", {}}});
         // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25, so byte 33 is the
         // high byte of the next length, which now claims over two billion bytes.
         bytes[33] = 0x7F;  // the image chunk's length
         return bytes;
       }(),
       "not a PNG picture"},
      {"no end chunk", Png({{"IHDR", Header(1, 1)}, {"IDAT", pixels}}), "not a PNG picture"},
      {"huge", Png({{"IHDR", Header(3000, 3000)}, {"IDAT", pixels}, {"IEND", {}}}),
       "the picture is too large"},
      {"image data that is no image",
       Png({{"IHDR", Header(4, 4)}, {"IDAT", Bytes(20, 0xAB)}, {"IEND", {}}}),
       "the picture cannot be decoded"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodePng(c.bytes, 1 << 20, &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

}  // namespace
}  // namespace engine
