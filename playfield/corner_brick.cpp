/*
 * Measures the header's bottom edge in world units once at start, then turns and places the brick
 * from it; without a header that height stays 0.
 */
#include "playfield/corner_brick.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brickfall {

void CornerBrick::OnStart() {
  engine::Camera* camera = engine::Camera::Main(scene());
  engine::GameObject* header = scene().Find("header");
  auto* rect = header ? header->GetComponent<engine::RectTransform>() : nullptr;
  if (camera && rect) {
    engine::Vec2 bottomLeft = rect->GetWorldCorners()[0];
    headerBottomPos = camera->ScreenToWorldPoint({bottomLeft.x, bottomLeft.y, 0}).y;
  }
  GoToScreenCorner();
}

void CornerBrick::GoToScreenCorner() {
  // With neither flag set, this x of 99 lands far outside the view; with both set, the top right
  // wins.
  engine::Vec2 target{99, 99};
  if (topLeft) {
    gameObject().SetRotation(180);
    target = {kSideInset, 1};
  }
  if (topRight) {
    gameObject().SetRotation(90);
    target = {1 - kSideInset, 1};
  }
  engine::Camera* camera = engine::Camera::Main(scene());
  if (!camera) return;
  engine::Vec3 corner = camera->ViewportToWorldPoint({target.x, target.y, 1});
  gameObject().SetPosition({corner.x, headerBottomPos - kBelowHeader, 1});
}

}  // namespace brickfall
