#pragma once

#include <memory>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace brickfall {

/// The window shown at game over. Its first appearance in a play comes in as authored; from the
/// second game over of the same play on it sets its animator's integer "state" to 1.
class ContinueWindow : public engine::Component {
 public:
  /// The window's animator, playing `Controller()`.
  engine::Ref<engine::Animator> anim;

  void OnStart() override;

  /// The window's animation: "state" 0 slides and fades the panel in; 1 brings it in the same
  /// way and then shakes it once, so a repeated game over reads as one.
  static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace brickfall
