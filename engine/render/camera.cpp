/*
 * Converts points between world, viewport and screen coordinates for an orthographic view, and
 * picks the scene's main camera. Viewport space is the hub: the screen and world conversions chain
 * through it. The object's position is the view's centre and the screen size is read on each call,
 * so results follow movement and resizing; the object's rotation plays no part.
 */
#include "engine/render/camera.hpp"

#include "engine/core/engine.hpp"

namespace engine {

namespace {

// A window being resized or minimised may report no size; such a view maps to its centre.
float SafeDivide(float value, float by) {
  return by > 0 ? value / by : 0.0f;
}

}  // namespace

Camera* Camera::Main(const Scene& scene) {
  // The first active object tagged "MainCamera" in hierarchy order, and its first camera.
  const GameObject* found = nullptr;
  for (Camera* camera : scene.ComponentsOf<Camera>()) {
    const GameObject& object = camera->gameObject();
    if (!object.alive() || !object.activeInHierarchy() || !object.CompareTag("MainCamera"))
      continue;
    // Keeps the earliest match in the hierarchy, so the order in which the cameras are listed does
    // not matter.
    if (!found || Scene::HierarchyBefore(object, *found)) found = &object;
  }
  return found ? found->GetComponent<Camera>() : nullptr;
}

float Camera::HalfWidth() const {
  const Screen& screen = engine().screen();
  // Without a usable screen size the view counts as square. At 1600x800 and an orthographicSize of
  // 5, the half width is 10.
  float aspect =
      screen.height > 0 && screen.width > 0 ? float(screen.width) / float(screen.height) : 1.0f;
  return orthographicSize * aspect;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec3 centre = gameObject().position();
  // Stretches 0..1 to -1..1 around the centre: viewport x 0.75 with a half width of 10 lands 5
  // units to the right.
  return {centre.x + (viewport.x * 2 - 1) * HalfWidth(),
          centre.y + (viewport.y * 2 - 1) * orthographicSize, centre.z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 centre = gameObject().position();
  return {(SafeDivide(world.x - centre.x, HalfWidth()) + 1) * 0.5f,
          (SafeDivide(world.y - centre.y, orthographicSize) + 1) * 0.5f, world.z - centre.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  const Screen& size = engine().screen();
  return {SafeDivide(screen.x, float(size.width)), SafeDivide(screen.y, float(size.height)),
          screen.z};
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
