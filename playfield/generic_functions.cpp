/*
 * Hands the object that carries it to its scene for destruction.
 */
#include "playfield/generic_functions.hpp"

#include "engine/core/scene.hpp"

namespace brickfall {

void GenericFunctions::DestroyGameObject() {
  scene().Destroy(gameObject());
}

}  // namespace brickfall
