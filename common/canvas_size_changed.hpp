#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace brickfall {

/// On a scene's user-interface canvas: fixes the frame rate when created and, whenever the
/// canvas changes size (the window was resized, the phone turned), rebuilds the screen-edge
/// walls and puts every corner brick back in its corner.
class CanvasSizeChanged : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 60;

  /// The object with the play field's wall builder (a ScreenEdgeWalls); may be left empty.
  engine::Ref<engine::GameObject> mainCamera;

  /// Sets the target frame rate and notes the screen's size.
  void OnCreated() override;
  /// Compares the screen's size with the last one seen.
  void OnUpdate() override;

  /// The walls first, when `mainCamera` is set, then every object tagged "CornerBrick".
  void OnCanvasSizeChanged();

 private:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace brickfall
