// The PNG level picture path of the level tool: decoding from memory, with the pixel limit
// checked before decoding, then the picture and the level file built from it.

#include <cstdint>

#include "engine/core/png.hpp"
#include "level_build_check.hpp"

using brickfall::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<engine::Bitmap> image =
      engine::DecodePng({data, size}, brickfall::LevelTool::kMaxPicturePixels, &error);
  if (!image) {
    Require(!error.empty(), "a refused picture says why");
    return 0;
  }
  Require(image->width > 0 && image->height > 0 &&
              (long long)image->width * image->height <= brickfall::LevelTool::kMaxPicturePixels,
          "a decoded picture is within the pixel limit");
  brickfall::fuzz::RequireBuildsReadably(brickfall::PictureFromImage(*image));
  return 0;
}
