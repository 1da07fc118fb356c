// brickfall-bake-art OUTPUT: paints the game's sprite atlases and writes them as an atlas file,
// which the game reads at start-up instead of painting them again (the build runs it).

#include <cstdio>
#include <filesystem>
#include <string>

#include "art/game_art.hpp"
#include "engine/core/atomic_file.hpp"
#include "engine/core/sprite_atlas_file.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: brickfall-bake-art OUTPUT\n");
    return 2;
  }
  const std::vector<std::uint8_t> bytes =
      engine::SpriteAtlasFile::Encode(brickfall::PaintGameArt());
  std::string error;
  if (!engine::AtomicFile::Write(argv[1], bytes, &error)) {
    std::fprintf(stderr, "brickfall-bake-art: %s\n", error.c_str());
    return 1;
  }
  // A resource every player reads, like the level files (the writer makes files for its owner).
  namespace fs = std::filesystem;
  std::error_code failed;
  fs::permissions(argv[1],
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read,
                  failed);
  if (failed) {
    std::fprintf(stderr, "brickfall-bake-art: %s\n", failed.message().c_str());
    return 1;
  }
  return 0;
}
