#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_template.hpp"
#include "engine/core/sprite_atlas.hpp"

namespace engine {

class Scene;

/// The resource store: object templates by path, scenes by name, and raw data assets (bytes)
/// read from the game's resource folder.
class Resources {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  void RegisterTemplate(const std::string& path, ObjectTemplate::Builder build);
  /// The template at `path`; an empty template when none is registered.
  ObjectTemplate Template(const std::string& path) const;

  void RegisterScene(const std::string& name, SceneBuilder build);
  const SceneBuilder* FindScene(const std::string& name) const;

  /// Sprite atlases by name ("bricks", "powerups", "ui").
  void RegisterAtlas(SpriteAtlas atlas) { atlases_[atlas.name()] = std::move(atlas); }
  /// The atlas named `name`; null when there is none.
  const SpriteAtlas* Atlas(const std::string& name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : &it->second;
  }

  /// The folder that raw assets are read from.
  void SetRoot(std::string folder) { root_ = std::move(folder); }
  const std::string& root() const { return root_; }
  /// Adds a raw asset in memory; it takes precedence over a file of the same path.
  void AddBytes(const std::string& path, std::vector<std::uint8_t> bytes);
  /// The bytes of the raw asset at `path` (relative, no ".." parts); none when it does not
  /// exist, is larger than `maxBytes` or the path is not a plain relative path.
  std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path,
                                                     std::size_t maxBytes = SIZE_MAX) const;

  /// Whether `path` is a plain relative resource path: letters, digits, '-', '_', '.' and '/'
  /// separators, with no empty, "." or ".." parts.
  static bool IsSafePath(const std::string& path);
  /// The resource folder of an installed or built game: $BRICKFALL_RESOURCES, else
  /// "resources" beside the executable.
  static std::string DefaultRoot(const std::string& executablePath);

 private:
  std::map<std::string, ObjectTemplate> templates_;
  std::map<std::string, SceneBuilder> scenes_;
  std::map<std::string, SpriteAtlas> atlases_;
  std::map<std::string, std::vector<std::uint8_t>> memory_;
  std::string root_ = "resources";
};

}  // namespace engine
