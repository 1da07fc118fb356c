#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace brickfall {

/// Tints a sprite of the play scene with the level's accent colour when it starts.
class SetAccentColor : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;

  void OnStart() override;
};

}  // namespace brickfall
