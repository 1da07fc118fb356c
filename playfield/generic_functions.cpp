/*
 * Removes the carrying object through its scene when called.
 */
#include "playfield/generic_functions.hpp"

#include "engine/scene.hpp"

namespace brickfall {

void GenericFunctions::DestroyGameObject() {
  scene().Destroy(gameObject());
}

}  // namespace brickfall
