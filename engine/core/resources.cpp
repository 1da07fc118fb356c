/*
 * Keeps templates, scene builders and in-memory assets in maps, and reads other assets from disk
 * below the root folder. Registering under a key already in use replaces the earlier entry.
 * ReadBytes passes its path through IsSafePath, then tries memory, and only then the disk. A
 * failed lookup gives an empty template, null or none.
 */
#include "engine/core/resources.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

void Resources::RegisterTemplate(const std::string& path, ObjectTemplate::Builder build) {
  templates_[path] = ObjectTemplate(path, std::move(build));
}

ObjectTemplate Resources::Template(const std::string& path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? ObjectTemplate() : it->second;
}

void Resources::RegisterScene(const std::string& name, SceneBuilder build) {
  scenes_[name] = std::move(build);
}

// The pointer leads into the map, so registering the same name again changes the builder it points
// to.
const Resources::SceneBuilder* Resources::FindScene(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : &it->second;
}

void Resources::AddBytes(const std::string& path, std::vector<std::uint8_t> bytes) {
  memory_[path] = std::move(bytes);
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(const std::string& path,
                                                              std::size_t maxBytes) const {
  if (!IsSafePath(path)) return std::nullopt;
  if (auto it = memory_.find(path); it != memory_.end()) {
    // An in-memory asset over the limit ends the lookup; a file of the same path is not tried.
    if (it->second.size() > maxBytes) return std::nullopt;
    return it->second;
  }
  // A folder opens as a stream that reads nothing; it is no asset.
  std::error_code error;
  std::string file = root_ + "/" + path;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  auto size = std::filesystem::file_size(file, error);
  // Checked before reading, so a file over the limit is turned down without loading it.
  if (error || size > maxBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  // The <= catches a trailing slash: for "a/" the second round starts at 2, the size, and finds an
  // empty part.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_' || c == '.';
      if (!plain) return false;
    }
    start = end + 1;
  }
  return true;
}

std::string Resources::DefaultRoot(const std::string& executablePath) {
  if (const char* env = std::getenv("BRICKFALL_RESOURCES"); env && *env) return env;
  std::error_code error;
  // Resolves symbolic links, so a linked launcher finds the resources near the real executable.
  std::filesystem::path exe = std::filesystem::canonical(executablePath, error);
  if (error) exe = std::filesystem::absolute(executablePath, error);
  std::filesystem::path beside = exe.parent_path() / "resources";
  if (std::filesystem::is_directory(beside, error)) return beside.string();
  // For /usr/bin/game this is /usr/share/brickfall/resources.
  std::filesystem::path installed = exe.parent_path().parent_path() / "share/brickfall/resources";
  if (std::filesystem::is_directory(installed, error)) return installed.string();
  return beside.string();
}

}  // namespace engine
