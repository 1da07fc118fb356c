#include "engine/png.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstring>

namespace engine {

bool WritePng(const std::string& path, const Bitmap& bitmap) {
  if (bitmap.empty()) return false;
  return stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.rgba.data(),
                        bitmap.width * 4) != 0;
}

std::optional<Bitmap> ReadPng(const std::string& path, std::string* error) {
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info(path.c_str(), &width, &height, &channels)) {
    if (error) *error = "not a PNG picture";
    return std::nullopt;
  }
  // Level pictures are small; a huge one is refused before it is decoded.
  constexpr long long kMaxPixels = 4096LL * 4096LL;
  if (width <= 0 || height <= 0 || (long long)width * height > kMaxPixels) {
    if (error) *error = "the picture is too large";
    return std::nullopt;
  }
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    if (error) *error = "the picture cannot be decoded";
    return std::nullopt;
  }
  Bitmap bitmap(width, height);
  std::memcpy(bitmap.rgba.data(), pixels, bitmap.rgba.size());
  stbi_image_free(pixels);
  return bitmap;
}

}  // namespace engine
