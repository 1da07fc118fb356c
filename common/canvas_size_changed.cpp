/*
 * Remembers the screen's width and height and compares them on each update, so the walls and
 * corner bricks are redone only in a frame where one of the two has changed.
 */
#include "common/canvas_size_changed.hpp"

#include "common/screen_corner_pin.hpp"
#include "common/screen_edge_walls.hpp"
#include "engine/core/engine.hpp"

namespace brickfall {

void CanvasSizeChanged::OnCreated() {
  engine().screen().targetFrameRate = kTargetFrameRate;
  width_ = engine().screen().width;
  height_ = engine().screen().height;
}

void CanvasSizeChanged::OnUpdate() {
  const engine::Screen& screen = engine().screen();
  if (screen.width == width_ && screen.height == height_) return;
  width_ = screen.width;
  height_ = screen.height;
  OnCanvasSizeChanged();
}

void CanvasSizeChanged::OnCanvasSizeChanged() {
  // An empty reference skips the walls only; the corner bricks are still moved.
  if (engine::GameObject* camera = mainCamera.Get()) {
    if (auto* walls = camera->GetComponent<ScreenEdgeWalls>())
      walls->GenerateCollidersAcrossScreen();
  }
  for (engine::GameObject* object : scene().FindAllWithTag("CornerBrick")) {
    if (auto* corner = object->GetComponent<ScreenCornerPin>()) corner->GoToScreenCorner();
  }
}

}  // namespace brickfall
