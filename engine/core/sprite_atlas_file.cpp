/*
 * Turns sprite atlases into one flat run of bytes and back. Encode appends each field through the
 * Put helpers, and Read takes the same fields in the same order through a Bounded, which counts
 * down the bytes still allowed. The format has no field tags, so a change to the order or width of
 * a field has to be made on both sides. Read gives up at the first field that fails and then
 * returns none of the atlases it had already built.
 */
#include "engine/core/sprite_atlas_file.hpp"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace engine {

namespace {

constexpr char kMagic[8] = {'B', 'F', 'A', 'T', 'L', 'A', 'S', '1'};

// Low byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}

void PutFloat(std::vector<std::uint8_t>& out, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  PutU32(out, bits);
}

// A name over 65535 bytes is cut, so that the 16-bit length always matches the bytes after it.
void PutName(std::vector<std::uint8_t>& out, const std::string& name) {
  const std::size_t length = std::min<std::size_t>(name.size(), 0xFFFF);
  out.push_back(std::uint8_t(length));
  out.push_back(std::uint8_t(length >> 8));
  out.insert(out.end(), name.begin(), name.begin() + std::ptrdiff_t(length));
}

/// Reads from a stream no further than the bytes it was told it holds.
class Bounded {
 public:
  Bounded(std::istream& in, std::uint64_t size) : in_(in), left_(size) {}

  bool Bytes(void* to, std::uint64_t count) {
    // Tested before the stream is touched, so a refused request consumes nothing.
    if (count > left_) return false;
    in_.read(static_cast<char*>(to), std::streamsize(count));
    if (!in_ || std::uint64_t(in_.gcount()) != count) return false;
    left_ -= count;
    return true;
  }
  bool U32(std::uint32_t& value) {
    std::uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    value = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
            std::uint32_t(b[3]) << 24;
    return true;
  }
  bool Float(float& value) {
    std::uint32_t bits;
    if (!U32(bits)) return false;
    std::memcpy(&value, &bits, 4);
    // Refusing NaN here matters to Read: NaN <= 0 is false, so its pixelsPerUnit test alone would
    // let NaN through.
    return std::isfinite(value);
  }
  bool Name(std::string& name) {
    std::uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    name.resize(std::size_t(b[0]) | std::size_t(b[1]) << 8);
    return Bytes(name.data(), name.size());
  }
  std::uint64_t left() const { return left_; }

 private:
  std::istream& in_;
  std::uint64_t left_;
};

}  // namespace

std::vector<std::uint8_t> SpriteAtlasFile::Encode(const std::vector<SpriteAtlas>& atlases) {
  std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
  PutU32(out, std::uint32_t(atlases.size()));
  for (const SpriteAtlas& atlas : atlases) {
    PutName(out, atlas.name());
    PutU32(out, std::uint32_t(atlas.sprites().size()));
    for (const auto& [name, sprite] : atlas.sprites()) {
      // A sprite without a bitmap is written as 0 × 0 with no pixels, and Read leaves its bitmap
      // null again.
      const int width = sprite.bitmap ? sprite.bitmap->width : 0;
      const int height = sprite.bitmap ? sprite.bitmap->height : 0;
      PutName(out, name);
      PutFloat(out, sprite.pixelsPerUnit);
      PutFloat(out, sprite.pivot.x);
      PutFloat(out, sprite.pivot.y);
      PutU32(out, std::uint32_t(width));
      PutU32(out, std::uint32_t(height));
      if (width > 0 && height > 0) {
        out.insert(out.end(), sprite.bitmap->rgba.begin(),
                   sprite.bitmap->rgba.begin() + std::ptrdiff_t(width) * height * 4);
      }
    }
  }
  return out;
}

std::optional<std::vector<SpriteAtlas>> SpriteAtlasFile::Read(std::istream& in,
                                                              std::uint64_t size) {
  Bounded read(in, size);
  char magic[sizeof kMagic];
  if (!read.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  std::uint32_t atlasCount = 0;
  if (!read.U32(atlasCount) || atlasCount > kMaxAtlases) return std::nullopt;
  std::vector<SpriteAtlas> atlases;
  for (std::uint32_t a = 0; a < atlasCount; ++a) {
    std::string atlasName;
    std::uint32_t spriteCount = 0;
    if (!read.Name(atlasName) || !read.U32(spriteCount) || spriteCount > kMaxSprites) {
      return std::nullopt;
    }
    SpriteAtlas atlas(atlasName);
    for (std::uint32_t s = 0; s < spriteCount; ++s) {
      Sprite sprite;
      std::uint32_t width = 0, height = 0;
      if (!read.Name(sprite.name) || !read.Float(sprite.pixelsPerUnit) ||
          !read.Float(sprite.pivot.x) || !read.Float(sprite.pivot.y) || !read.U32(width) ||
          !read.U32(height) || width > kMaxSide || height > kMaxSide || sprite.pixelsPerUnit <= 0) {
        return std::nullopt;
      }
      // Multiplied in 64 bits. At the largest sides this is 4096 × 4096 × 4 = 67108864 bytes;
      // comparing it with what is left comes before the allocation, so a short file cannot ask for
      // a large bitmap.
      const std::uint64_t bytes = std::uint64_t(width) * height * 4;
      if (bytes > read.left()) return std::nullopt;
      if (bytes > 0) {
        auto bitmap = std::make_shared<Bitmap>(int(width), int(height));
        if (!read.Bytes(bitmap->rgba.data(), bytes)) return std::nullopt;
        sprite.bitmap = std::move(bitmap);
      }
      // A name that occurs twice in one atlas keeps the later sprite, since Add overwrites.
      atlas.Add(std::move(sprite));
    }
    atlases.push_back(std::move(atlas));
  }
  // Bytes left over after the last atlas mean that the size or the counts are wrong, so the whole
  // file is refused.
  if (read.left() != 0) return std::nullopt;
  return atlases;
}

}  // namespace engine
