#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

namespace brickfall {

/// Makes `root` a dialog over the screen: a canvas in the windows' order, a dimmed backdrop that
/// catches the pointer, and a panel of `size` canvas units in `color` that slides in. Returns
/// the panel.
engine::GameObject& BuildDialogFrame(engine::GameObject& root, const std::string& name,
                                     engine::Vec2 size, engine::Color color);

/// The click of a dialog's close button: the click sound, the dialog's back action off the
/// stack, and the dialog `root` destroyed.
std::function<void()> CloseDialogClick(engine::GameObject& root);

}  // namespace brickfall
