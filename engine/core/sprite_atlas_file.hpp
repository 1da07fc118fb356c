#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

#include "engine/core/sprite_atlas.hpp"

namespace engine {

/// Sprite atlases kept in one file, so that pictures painted by code at build time load at
/// start-up instead of being painted again. The file: "BFATLAS1", the number of atlases, then
/// per atlas its name and its sprites, per sprite its name, pixels per unit, pivot, width and
/// height and its straight RGBA pixels, rows from the top. Numbers are little-endian (32-bit
/// counts and sizes, 32-bit IEEE floats); names are a 16-bit length and their bytes.
class SpriteAtlasFile {
 public:
  /// The file's bytes for `atlases`.
  static std::vector<std::uint8_t> Encode(const std::vector<SpriteAtlas>& atlases);
  /// The atlases of the `size` bytes that `in` reads; none when they are not one whole atlas
  /// file within the limits below (nothing larger than the bytes can hold is allocated).
  static std::optional<std::vector<SpriteAtlas>> Read(std::istream& in, std::uint64_t size);

  static constexpr std::uint32_t kMaxAtlases = 64;
  static constexpr std::uint32_t kMaxSprites = 4096;
  static constexpr std::uint32_t kMaxSide = 4096;
};

}  // namespace engine
