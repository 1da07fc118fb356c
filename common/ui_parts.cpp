/*
 * Adds interface components to an object and fills in their basic fields, so that screens can be
 * built in code with short calls. Each Add function returns the new component for further changes,
 * and AddCenteredRect is a special case of AddRect.
 */
#include "common/ui_parts.hpp"

#include "engine/core/engine.hpp"

namespace brickfall {

engine::RectTransform& AddRect(engine::GameObject& object, engine::Vec2 anchorMin,
                               engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position,
                               engine::Vec2 size) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

engine::RectTransform& AddCenteredRect(engine::GameObject& object, engine::Vec2 anchor,
                                       engine::Vec2 position, engine::Vec2 size) {
  // Using one point for both anchors keeps the size from stretching with the parent, and the pivot
  // of one half puts the middle of the rectangle on that point.
  return AddRect(object, anchor, anchor, {0.5f, 0.5f}, position, size);
}

engine::Sprite UiSprite(const engine::GameObject& object, const std::string& name) {
  const engine::SpriteAtlas* atlas = object.engine().resources().Atlas("ui");
  return atlas ? atlas->GetSprite(name) : engine::Sprite{};
}

engine::Image& AddImage(engine::GameObject& object, engine::Sprite sprite, engine::Color color,
                        bool catchesPointer) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  // An image that catches the pointer keeps it from what lies behind.
  image.raycastTarget = catchesPointer;
  return image;
}

engine::TextLabel& AddLabel(engine::GameObject& object, const std::string& text, float fontSize,
                            engine::Color color, bool bold) {
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  // Text laid over a button must not take the pointer meant for the button.
  label.raycastTarget = false;
  return label;
}

}  // namespace brickfall
