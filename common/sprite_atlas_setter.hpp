#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/sprite_atlas.hpp"

namespace brickfall {

/// Gives the object's sprite renderer, image and/or button image the sprite of a given name from
/// an atlas, once when created and whenever asked.
class SpriteAtlasSetter : public engine::Component {
 public:
  /// Where sprites are looked up; atlases live as long as the engine's resources.
  const engine::SpriteAtlas* atlas = nullptr;
  std::string spriteName;
  bool spriteRenderer = false;
  bool uiImage = false;
  bool uiButton = false;

  void OnCreated() override { SetSprite(); }
  /// Applies the sprite named `spriteName`.
  void SetSprite() { SetSprite(spriteName); }
  /// Applies the sprite named `name`; `spriteName` stays as it is. The first target that cannot
  /// be served (no atlas, no renderer, image or button) ends the whole update silently.
  void SetSprite(const std::string& name);
};

}  // namespace brickfall
