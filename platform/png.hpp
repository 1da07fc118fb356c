#pragma once

#include <string>

#include "platform/bitmap.hpp"

namespace engine {

/// Writes `bitmap` as a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, const Bitmap& bitmap);

}  // namespace engine
