/*
 * Colours a drop after its brick, frees it when it is activated, and ends it at the floor or the
 * paddle. SetColor has to run while the drop is still the brick's child, because it reads the
 * colour from the parent and OnEnabled detaches the drop.
 */
#include "playfield/brick_drop.hpp"

#include "common/brick_palette.hpp"
#include "engine/core/engine.hpp"
#include "playfield/brick.hpp"
#include "playfield/brick_mark.hpp"
#include "playfield/round_events.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void BrickDrop::SetColor() {
  engine::GameObject* parent = gameObject().parent();
  Brick* brick = parent ? parent->GetComponent<Brick>() : nullptr;
  engine::Color tint = BrickPalette::DropTint(brick ? brick->brickColor : std::string());
  if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->color = tint;
  if (engine::GameObject* mark = gameObject().FindChild("drop-mark")) {
    if (auto* behaviour = mark->GetComponent<BrickMark>()) {
      behaviour->Show(brick ? brick->brickColor : std::string());
    }
  }
}

void BrickDrop::OnEnabled() {
  gameObject().SetParent(nullptr, true);
  // Set after detaching, so this is the world scale, no longer multiplied by the brick's.
  gameObject().SetLocalScale({kFallingScale, kFallingScale, 1});
  if (engine::Rigidbody2D* body = rb.Get()) {
    body->gravityScale = engine().random().Float(0.3f, 0.8f);
  }
}

void BrickDrop::OnTriggerEntered(engine::GameObject& other) {
  if (caught_) return;
  if (other.CompareTag("Floor")) {
    // Set before Destroy, so that a further contact cannot count the drop.
    caught_ = true;
    scene().Destroy(gameObject());
    return;
  }
  if (!other.CompareTag("Platform") && !other.CompareTag("FFPlatform")) return;
  caught_ = true;
  SceneValues::dropsPickedUp += 1;
  RoundEvents::DropCaught(scene());
  if (circleWave) scene().InstantiateAt(circleWave, gameObject().position());
  scene().Destroy(gameObject());
}

}  // namespace brickfall
