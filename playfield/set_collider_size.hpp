#pragma once

#include "common/screen_edge_walls.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/camera.hpp"

namespace brickfall {

/// On the main camera: fits the four walls of the play field to the visible screen. The side
/// walls and the floor have their inner faces on the screen's edges; the top wall's lower face
/// lies 1.1 units below the top edge, under the header. Only positions change, never sizes.
class SetColliderSize : public engine::Component, public ScreenEdgeWalls {
 public:
  /// How far the top wall's lower face lies below the screen's top edge, world units.
  static constexpr float kHeaderHeight = 1.1f;

  engine::Ref<engine::Camera> camera;
  /// Kept for the scene's author; the logic does not use it.
  engine::Ref<engine::GameObject> cameraBoundsWrapper;
  engine::Ref<engine::BoxCollider2D> leftBound;
  engine::Ref<engine::BoxCollider2D> rightBound;
  engine::Ref<engine::BoxCollider2D> topBound;
  engine::Ref<engine::BoxCollider2D> bottomBound;

  void OnStart() override { GenerateCollidersAcrossScreen(); }
  /// Places the four walls on the screen's edges; run at start-up and when the screen's size
  /// changes.
  void GenerateCollidersAcrossScreen() override;
};

}  // namespace brickfall
