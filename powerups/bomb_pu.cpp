/*
 * Breaks what enters the blast's trigger area if it is tagged "NormalBrick" and has a Brick; other
 * objects are ignored.
 */
#include "powerups/bomb_pu.hpp"

#include "engine/core/game_object.hpp"
#include "playfield/brick.hpp"

namespace brickfall {

void BombPU::OnTriggerEntered(engine::GameObject& other) {
  if (!other.CompareTag("NormalBrick")) return;
  if (Brick* brick = other.GetComponent<Brick>()) brick->BreakBrick();
}

}  // namespace brickfall
