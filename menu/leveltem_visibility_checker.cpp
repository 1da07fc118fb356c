/*
 * Passes trigger contacts on to the LevelItem of the parent object, which starts or removes its
 * preview.
 */
#include "menu/leveltem_visibility_checker.hpp"

#include "engine/core/game_object.hpp"
#include "menu/level_item.hpp"

namespace brickfall {

namespace {

// Gives null for a checker without a parent or on a parent that is no level item; contacts are
// then ignored.
LevelItem* ItemOf(const engine::GameObject& checker) {
  engine::GameObject* parent = checker.parent();
  return parent ? parent->GetComponent<LevelItem>() : nullptr;
}

}  // namespace

void LeveltemVisibilityChecker::OnTriggerEntered(engine::GameObject& other) {
  if (LevelItem* item = ItemOf(gameObject()))
    item->ShowHidePreview(other.CompareTag(kVisibleAreaTag));
}

void LeveltemVisibilityChecker::OnTriggerLeft(engine::GameObject& other) {
  (void)other;
  if (LevelItem* item = ItemOf(gameObject())) item->ShowHidePreview(false);
}

}  // namespace brickfall
