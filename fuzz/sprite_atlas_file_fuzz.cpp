// The reader of the atlas file the build bakes the game's pictures into. Any bytes either give
// atlases or are refused, and atlases read are written and read back the same.

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/sprite_atlas_file.hpp"
#include "fuzz_check.hpp"

using brickfall::fuzz::Require;

namespace {

std::optional<std::vector<engine::SpriteAtlas>> Read(const std::vector<std::uint8_t>& bytes) {
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  return engine::SpriteAtlasFile::Read(in, bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto atlases = Read({data, data + size});
  if (!atlases) return 0;
  for (const engine::SpriteAtlas& atlas : *atlases) {
    for (const auto& [name, sprite] : atlas.sprites()) {
      Require(sprite.pixelsPerUnit > 0, "every sprite has pixels per unit");
      Require(!sprite.bitmap ||
                  sprite.bitmap->rgba.size() ==
                      std::size_t(sprite.bitmap->width) * std::size_t(sprite.bitmap->height) * 4,
              "every picture holds its pixels");
    }
  }
  const std::vector<std::uint8_t> written = engine::SpriteAtlasFile::Encode(*atlases);
  auto again = Read(written);
  Require(again.has_value(), "atlases read are written readable");
  Require(engine::SpriteAtlasFile::Encode(*again) == written, "and read back the same");
  return 0;
}
