/*
 * Reads the edges of the camera's view in world units and shifts each wall's centre by half its
 * scaled thickness, so that a face, not the centre, meets the edge. Each wall moves along one axis
 * only, and an unset wall is skipped.
 */
#include "playfield/set_collider_size.hpp"

namespace brickfall {

namespace {

/// The collider's width and height in world units.
engine::Vec2 WorldSize(const engine::BoxCollider2D& box) {
  engine::Vec3 scale = box.gameObject().lossyScale();
  return {box.size.x * scale.x, box.size.y * scale.y};
}

}  // namespace

void SetColliderSize::GenerateCollidersAcrossScreen() {
  engine::Camera* view = camera.Get();
  if (!view) return;
  float left = view->ViewportToWorldPoint({0, 0, 0}).x;
  float right = view->ViewportToWorldPoint({1, 0, 0}).x;
  float top = view->ViewportToWorldPoint({0, 1, 0}).y;
  float bottom = view->ViewportToWorldPoint({0, 0, 0}).y;

  if (engine::BoxCollider2D* wall = leftBound.Get()) {
    engine::GameObject& object = wall->gameObject();
    // With the left edge at -8 and a wall 1 unit thick, the centre goes to -8.5.
    object.SetPosition({left - 0.5f * WorldSize(*wall).x, object.position().y, 1});
  }
  if (engine::BoxCollider2D* wall = rightBound.Get()) {
    engine::GameObject& object = wall->gameObject();
    object.SetPosition({right + 0.5f * WorldSize(*wall).x, object.position().y, 1});
  }
  if (engine::BoxCollider2D* wall = topBound.Get()) {
    engine::GameObject& object = wall->gameObject();
    // With the top edge at 5 and a thickness of 1, the centre is 4.4 and the lower face 3.9.
    object.SetPosition({object.position().x, top + 0.5f * WorldSize(*wall).y - kHeaderHeight, 1});
  }
  if (engine::BoxCollider2D* wall = bottomBound.Get()) {
    engine::GameObject& object = wall->gameObject();
    object.SetPosition({object.position().x, bottom - 0.5f * WorldSize(*wall).y, 1});
  }
}

}  // namespace brickfall
