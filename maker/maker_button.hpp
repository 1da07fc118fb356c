#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// A rounded button of the maker's screens, `size` canvas units centred on the point `anchor` of
/// `parent` moved by `position`, with a white caption `text` (none when empty); pressing it
/// clicks and runs `action` at once (the maker's tools are pressed in quick runs).
engine::Button& AddMakerButton(engine::GameObject& parent, const std::string& name,
                               const std::string& text, engine::Color color, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Vec2 size,
                               std::function<void()> action, float fontSize = 44);

/// The largest font size up to `largest` canvas units at which `text` fits on one line of `width`
/// canvas units (the bold face's characters are about half the size wide on average), but not
/// below `smallest`: a longer text wraps.
float FittedFontSize(const std::string& text, float width, float largest, float smallest = 28);

/// The caption of a button made by AddMakerButton.
engine::TextLabel* MakerButtonLabel(engine::Button& button);

}  // namespace brickfall
