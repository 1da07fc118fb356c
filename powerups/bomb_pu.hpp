#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// The blast of a bomb ball: a trigger area that the ball switches on for a moment when it
/// explodes. Every breakable brick inside it breaks.
class BombPU : public engine::Component {
 public:
  void OnTriggerEntered(engine::GameObject& other) override;
};

}  // namespace brickfall
