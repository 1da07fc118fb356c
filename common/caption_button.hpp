#pragma once

#include <functional>
#include <string>

#include "common/buttons_clicks.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"

namespace brickfall {

/// A coloured button with a white caption under `parent`, its bottom centre `position` canvas
/// units above the bottom centre of `parent`. Pressed, it locks itself briefly, clicks, and runs
/// `action` with the scene's button handlers; it does nothing in a scene without them.
engine::Button& AddCaptionButton(engine::GameObject& parent, const std::string& name,
                                 const std::string& text, engine::Color color,
                                 engine::Vec2 position, engine::Vec2 size,
                                 std::function<void(ButtonsClicks&)> action);

}  // namespace brickfall
