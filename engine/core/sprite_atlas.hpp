#pragma once

#include <map>
#include <string>

#include "engine/core/sprite.hpp"

namespace engine {

/// A named set of sprites. Looking a sprite up hands out a copy named after the original with
/// "(Clone)" appended; an unknown name gives an empty sprite.
class SpriteAtlas {
 public:
  SpriteAtlas() = default;
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void Add(Sprite sprite) { sprites_[sprite.name] = std::move(sprite); }
  Sprite GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return Sprite{};
    Sprite copy = it->second;
    copy.name += "(Clone)";
    return copy;
  }
  bool Has(const std::string& name) const { return sprites_.count(name) > 0; }
  const std::map<std::string, Sprite>& sprites() const { return sprites_; }

 private:
  std::string name_;
  std::map<std::string, Sprite> sprites_;
};

}  // namespace engine
