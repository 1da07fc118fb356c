#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace brickfall {

/// The small shape that tells a brick's colour without its colour, on the brick and on its drop
/// (each colour of the palette has its own). Shown only while the player has brick marks on.
class BrickMark : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;

  /// Shows the mark of the palette colour `brickColor`; nothing for a colour not in the palette
  /// or while brick marks are off.
  void Show(const std::string& brickColor);
  void Hide();
};

}  // namespace brickfall
