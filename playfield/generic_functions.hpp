#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// Lets an animation event or a control remove the object that carries it.
class GenericFunctions : public engine::Component {
 public:
  /// Removes this object (and its children) at the end of the frame.
  void DestroyGameObject();
};

}  // namespace brickfall
