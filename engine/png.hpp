#pragma once

#include <optional>
#include <string>

#include "engine/bitmap.hpp"

namespace engine {

/// Writes `bitmap` as a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, const Bitmap& bitmap);

/// Reads a PNG file as RGBA; none (and a reason in `error`) when it cannot be read.
std::optional<Bitmap> ReadPng(const std::string& path, std::string* error);

}  // namespace engine
