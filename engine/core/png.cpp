/*
 * Converts between RGBA bitmaps and PNG bytes with stb_image and stb_image_write. Writing encodes
 * into memory first and then hands the bytes to AtomicFile, so a failed encoding does not touch
 * the file. Decoding goes from cheap checks to costly ones: chunk layout, then the stated size,
 * then the pixels.
 */
#include "engine/core/png.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/atomic_file.hpp"

namespace engine {

bool WritePng(const std::string& path, const Bitmap& bitmap) {
  if (bitmap.empty()) return false;
  std::vector<std::uint8_t> encoded;
  // The encoder passes its output through this callback, which adds to the vector so that several
  // calls would also work.
  auto append = [](void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &encoded, bitmap.width, bitmap.height, 4, bitmap.rgba.data(),
                              bitmap.width * 4)) {
    return false;
  }
  return AtomicFile::Write(path, encoded, nullptr, AtomicFile::Access::kShared);
}

namespace {

// Each byte is widened before its shift, so a high top byte cannot overflow a signed int. The
// bytes 0, 0, 1, 2 give 258.
std::uint32_t BigEndian(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

/// Whether `bytes` are laid out as a PNG: the signature, then chunks (length, type, data,
/// checksum) that fit the bytes, up to the end chunk, with no empty image data chunk. stb_image
/// copies an empty first image data chunk from a null pointer, which is undefined behaviour.
bool WellLaidOut(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < sizeof kSignature || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
    return false;
  }
  std::size_t at = sizeof kSignature;
  // 12 is the size of a chunk without data: 4 bytes each for length, type and checksum. As at
  // never passes the end, the subtraction cannot wrap.
  while (bytes.size() - at >= 12) {
    const std::uint32_t length = BigEndian(&bytes[at]);
    const std::uint8_t* type = &bytes[at + 4];
    // Compares with the room left instead of adding to at, so a huge length cannot overflow the
    // sum.
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(type, "IDAT", 4) == 0 && length == 0) return false;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += 12 + std::size_t(length);
  }
  return false;
}

}  // namespace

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
  if (!WellLaidOut(bytes)) return fail("not a PNG picture");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = int(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    return fail("not a PNG picture");
  }
  // The size is checked before pixels are decoded, to bound the memory used. The product is taken
  // in long long, as 65536 by 65536 would overflow an int.
  if (width <= 0 || height <= 0 || (long long)width * height > maxPixels) {
    return fail("the picture is too large");
  }
  // The final 4 asks for RGBA whatever channels the file has, which gives four bytes per pixel for
  // the copy below.
  unsigned char* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) return fail("the picture cannot be decoded");
  Bitmap bitmap(width, height);
  std::memcpy(bitmap.rgba.data(), pixels, bitmap.rgba.size());
  stbi_image_free(pixels);
  return bitmap;
}

}  // namespace engine
