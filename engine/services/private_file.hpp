#pragma once

#include <optional>
#include <string>

namespace engine {

/// Replaces the file at `path` by `text` atomically (a crash leaves the old or the new file
/// whole), readable and writable by its owner only (mode 0600). False when it cannot.
bool WritePrivateFile(const std::string& path, const std::string& text);

/// The whole content of the file at `path`; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace engine
