/*
 * Writes RGBA bitmaps through stb_image_write, whose implementation macro belongs in exactly one
 * source file; empty bitmaps are refused.
 */
#include "platform/png.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, const Bitmap& bitmap) {
  if (bitmap.empty()) return false;
  return stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.rgba.data(),
                        bitmap.width * 4) != 0;
}

}  // namespace engine
