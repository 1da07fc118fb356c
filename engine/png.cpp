/*
 * Writes bitmaps out as PNG files and decodes PNG bytes into RGBA bitmaps, both through the stb
 * libraries. Their implementations are compiled into this unit, so defining the same macros in
 * another would give duplicate symbols.
 */
#include "engine/png.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstring>
#include <limits>

namespace engine {

bool WritePng(const std::string& path, const Bitmap& bitmap) {
  if (bitmap.empty()) return false;
  // Four bytes per pixel and no padding between rows, hence a stride of width * 4.
  return stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.rgba.data(),
                        bitmap.width * 4) != 0;
}

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, long long maxPixels,
                                std::string* error) {
  auto fail = [&](const char* reason) -> std::optional<Bitmap> {
    if (error) *error = reason;
    return std::nullopt;
  };
  // stb_image counts lengths in int.
  if (bytes.empty() || bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
    return fail("not a PNG picture");
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = int(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Only the header is read here, so an oversized picture is refused before memory for its pixels
  // is allocated.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    return fail("not a PNG picture");
  }
  if (width <= 0 || height <= 0 || (long long)width * height > maxPixels) {
    return fail("the picture is too large");
  }
  // The last argument asks for four channels whatever the file stores; `channels` still receives
  // the file's own count.
  unsigned char* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) return fail("the picture cannot be decoded");
  Bitmap bitmap(width, height);
  std::memcpy(bitmap.rgba.data(), pixels, bitmap.rgba.size());
  stbi_image_free(pixels);
  return bitmap;
}

}  // namespace engine
