#pragma once

#include <string>

#include "engine/core/math.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace brickfall {

/// Colour of the buttons that start a rewarded advert.
inline constexpr engine::Color kAdvertButtonColor{0.36f, 0.78f, 0.45f, 1};

/// A button named `name` under `parent` that offers a rewarded advert for `reward` (1 hearts,
/// 2 continue, 3 unlock level): a green button with a play sign and `caption`, `size` canvas
/// units centred on the point `anchor` of its parent, moved by `position`. Pressed, it plays the
/// click, locks itself for a moment and asks the scene's ButtonsClicks for the advert.
engine::Button& AddAdvertButton(engine::GameObject& parent, const std::string& name, int reward,
                                const std::string& caption, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size);

}  // namespace brickfall
