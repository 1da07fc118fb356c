#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/bitmap.hpp"

namespace engine {

/// Writes `bitmap` as a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, const Bitmap& bitmap);

/// Decodes the PNG held by `bytes` as RGBA; none (and a reason in `error`) when it is not a PNG,
/// cannot be decoded, or has more than `maxPixels` pixels (checked before decoding).
std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, long long maxPixels,
                                std::string* error);

}  // namespace engine
