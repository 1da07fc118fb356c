/*
 * Turns the element's canvas rectangle into a world position for the object and a size for its box
 * collider, if it has one; without a rectangle or a parent canvas nothing is changed.
 */
#include "menu/ui_trigger_area.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brickfall {

namespace {

/// World units per canvas unit without a camera.
constexpr float kFallbackWorldPerCanvas = 0.01f;

}  // namespace

void UiTriggerArea::Follow() {
  const auto* rect = gameObject().GetComponent<engine::RectTransform>();
  const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  if (!rect || !canvas) return;
  engine::Rect area = rect->CanvasRect();
  engine::Vec2 centre = area.center();
  engine::Vec2 size{area.size.x * coverage.x, area.size.y * coverage.y};

  engine::Vec3 world{centre.x * kFallbackWorldPerCanvas, centre.y * kFallbackWorldPerCanvas, 0};
  engine::Vec2 worldSize = size * kFallbackWorldPerCanvas;
  if (const engine::Camera* camera = engine::Camera::Main(scene())) {
    float scale = canvas->ScaleFactor();
    // Projecting two opposite corners gives the centre and the size in one go. With centre.x 100,
    // size.x 40 and a scale factor of 2, the corners lie at pixels 160 and 240.
    engine::Vec3 low = camera->ScreenToWorldPoint(
        {(centre.x - size.x * 0.5f) * scale, (centre.y - size.y * 0.5f) * scale, 0});
    engine::Vec3 high = camera->ScreenToWorldPoint(
        {(centre.x + size.x * 0.5f) * scale, (centre.y + size.y * 0.5f) * scale, 0});
    world = {(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, 0};
    worldSize = {high.x - low.x, high.y - low.y};
  }
  gameObject().SetPosition(world);
  if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
    // The collider's size is local, so the object's scale is divided out: world width 2 at scale
    // 0.5 needs 4. A zero scale gives size 0 instead of a division by zero.
    engine::Vec3 scale = gameObject().lossyScale();
    box->offset = {};
    box->size = {scale.x != 0 ? worldSize.x / scale.x : 0,
                 scale.y != 0 ? worldSize.y / scale.y : 0};
  }
}

}  // namespace brickfall
