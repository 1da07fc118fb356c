#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object_template.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace brickfall {

/// The collectible a broken brick lets fall. Held as an inactive child of its brick until the
/// brick releases it; then it falls under gravity at a random rate. Caught by a paddle it counts
/// towards the score bar; reaching the floor it is simply removed.
class BrickDrop : public engine::Component {
 public:
  /// Local scale of a falling drop.
  static constexpr float kFallingScale = 0.18f;

  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::SpriteRenderer> sprite;
  /// The wave made where a drop is caught.
  engine::ObjectTemplate circleWave;

  /// Tints the drop after its brick's colour name; called while the drop is still the brick's
  /// child.
  void SetColor();
  /// The release: detach from the brick, shrink, fall.
  void OnEnabled() override;
  void OnTriggerEntered(engine::GameObject& other) override;

 private:
  bool caught_ = false;
};

}  // namespace brickfall
