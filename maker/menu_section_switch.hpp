#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"

namespace brickfall {

/// Moves the menu from the section `from` to `to` as the menu's own sections move: the pointer
/// is off at once, `from` plays its leaving animation, and half a second of game time later it
/// is put away, `to` shows and takes the pointer, and the click of `backButton` goes on top of
/// the back-action stack (after `from`'s own back action is taken off, when `popBack`). The
/// timed call belongs to `owner`.
void SwitchMenuSection(engine::Component& owner, engine::Ref<engine::GameObject> from,
                       engine::Ref<engine::GameObject> to, engine::Ref<engine::Button> backButton,
                       bool popBack);

/// Shows the section `to` at once, with the click of `backButton` as its back action.
void ShowMenuSection(engine::Ref<engine::GameObject> to, engine::Ref<engine::Button> backButton);

}  // namespace brickfall
