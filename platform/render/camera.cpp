/*
 * Converts points between world, viewport (0 to 1 across the view) and screen pixels for an
 * orthographic camera. The viewport is the middle step: the screen and world conversions are
 * chained through it. Only the object's position counts here, not its rotation.
 */
#include "platform/render/camera.hpp"

#include "platform/engine.hpp"

namespace engine {

Camera* Camera::Main(const Scene& scene) {
  GameObject* object = scene.FindWithTag("MainCamera");
  return object ? object->GetComponent<Camera>() : nullptr;
}

// Follows the current screen size: orthographicSize 5 on 540 × 960 gives 5 × 0.5625 = 2.8125. A
// height of 0 falls back to a square view.
float Camera::HalfWidth() const {
  const Screen& screen = engine().screen();
  float aspect = screen.height > 0 ? float(screen.width) / float(screen.height) : 1.0f;
  return orthographicSize * aspect;
}

// Viewport 0, 0.5 and 1 map to -1, 0 and +1 half extents from the centre.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec3 centre = gameObject().position();
  return {centre.x + (viewport.x * 2 - 1) * HalfWidth(),
          centre.y + (viewport.y * 2 - 1) * orthographicSize, centre.z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 centre = gameObject().position();
  float halfWidth = HalfWidth();
  return {((world.x - centre.x) / halfWidth + 1) * 0.5f,
          ((world.y - centre.y) / orthographicSize + 1) * 0.5f, world.z - centre.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  const Screen& size = engine().screen();
  return {screen.x / float(size.width), screen.y / float(size.height), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  const Screen& size = engine().screen();
  return {viewport.x * float(size.width), viewport.y * float(size.height), viewport.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

}  // namespace engine
