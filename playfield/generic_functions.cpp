#include "playfield/generic_functions.hpp"

#include "platform/scene.hpp"

namespace brickfall {

void GenericFunctions::DestroyGameObject() {
  scene().Destroy(gameObject());
}

}  // namespace brickfall
