#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// A rectangle on `object`: anchors and pivot as fractions, position and size in canvas units.
engine::RectTransform& AddRect(engine::GameObject& object, engine::Vec2 anchorMin,
                               engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position,
                               engine::Vec2 size);

/// A rectangle of `size` canvas units centred on the point `anchor` of its parent, moved by
/// `position`.
engine::RectTransform& AddCenteredRect(engine::GameObject& object, engine::Vec2 anchor,
                                       engine::Vec2 position, engine::Vec2 size);

/// The sprite `name` of the "ui" atlas; an empty sprite when it is missing.
engine::Sprite UiSprite(const engine::GameObject& object, const std::string& name);

/// An image on `object` that lets the pointer through unless `catchesPointer`.
engine::Image& AddImage(engine::GameObject& object, engine::Sprite sprite, engine::Color color,
                        bool catchesPointer = false);

/// A label on `object`, `fontSize` canvas units high, that lets the pointer through.
engine::TextLabel& AddLabel(engine::GameObject& object, const std::string& text, float fontSize,
                            engine::Color color, bool bold = true);

}  // namespace brickfall
