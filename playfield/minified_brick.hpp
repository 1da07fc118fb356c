#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace brickfall {

/// Marks the small brick of a level preview; the preview tints its sprite itself.
class MinifiedBrick : public engine::Component {
 public:
  std::string brickColor;
};

}  // namespace brickfall
