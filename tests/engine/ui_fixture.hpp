#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace enginetest {

/// A headless engine with the input system on a 1080 × 1920 screen, so canvas units equal
/// screen pixels, and helpers to lay out rectangles and play the pointer.
struct UiFixture {
  engine::Engine engine;
  engine::Input* input = nullptr;

  UiFixture() {
    engine.screen().width = 1080;
    engine.screen().height = 1920;
    input = &engine.AddSystem(std::make_unique<engine::Input>(engine));
  }

  engine::Scene& scene() { return engine.scene(); }

  engine::GameObject& MakeCanvas(int sortingOrder = 0, const std::string& name = "canvas") {
    engine::GameObject& object = scene().CreateObject(name);
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return object;
  }

  /// A rectangle at `min` of `size` (canvas units) in its parent's rectangle, lower-left
  /// anchored, with an image that catches the pointer.
  engine::GameObject& MakeBox(engine::GameObject& parent, engine::Vec2 min, engine::Vec2 size,
                              const std::string& name = "box", bool image = true) {
    engine::GameObject& object = scene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = min;
    rect.sizeDelta = size;
    if (image) object.AddComponent<engine::Image>();
    return object;
  }

  void Frame() { engine.Frame(1.0 / 60); }
  void Feed(engine::InputEvent event) { input->Feed(std::move(event)); }
  void Down(engine::Vec2 at) { Feed(engine::InputEvent::PointerDown(at)); }
  void Up(engine::Vec2 at) { Feed(engine::InputEvent::PointerUp(at)); }
  void MoveTo(engine::Vec2 at) { Feed(engine::InputEvent::PointerMove(at)); }
  /// A press at `from` and a release at `to`, each in its own frame.
  void PressRelease(engine::Vec2 from, engine::Vec2 to) {
    Down(from);
    Frame();
    MoveTo(to);
    Up(to);
    Frame();
  }
};

}  // namespace enginetest
