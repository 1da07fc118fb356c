/*
 * Shared base for tests that draw a scene without a window and read back its pixels. A test adds
 * sprites, calls Draw to run one engine frame, then compares colours with PixelAt or WorldPixel.
 * Changes to the scene show in the pixels after the next Draw.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace render_test {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

/// An 8-bit pixel.
struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

// Lets a failed comparison print the colours as numbers.
inline std::ostream& operator<<(std::ostream& out, Rgb p) {
  return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

/// A picture of one colour.
inline std::shared_ptr<const engine::Bitmap> Solid(int width, int height, Color color) {
  auto bitmap = std::make_shared<engine::Bitmap>(width, height);
  for (int i = 0; i < width * height; ++i) {
    // Adding 0.5 rounds to the nearest value, so 0.5 becomes 128. Channels must lie in 0..1 to fit
    // a byte.
    bitmap->rgba[i * 4 + 0] = std::uint8_t(color.r * 255 + 0.5f);
    bitmap->rgba[i * 4 + 1] = std::uint8_t(color.g * 255 + 0.5f);
    bitmap->rgba[i * 4 + 2] = std::uint8_t(color.b * 255 + 0.5f);
    bitmap->rgba[i * 4 + 3] = std::uint8_t(color.a * 255 + 0.5f);
  }
  return bitmap;
}

/// A headless 540 × 960 engine with a renderer and a main camera (orthographic size 5, so 96
/// pixels a world unit) over a blue background.
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr Rgb kBackground{0, 0, 255};

  RenderFixture() {
    engine_.log().SetEcho(false);
    renderer_ = &engine_.AddSystem(std::make_unique<engine::Renderer>());
    engine::GameObject& camera = engine_.scene().CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera_ = &camera.AddComponent<engine::Camera>();
    // Must stay the same colour as kBackground, which the tests compare with.
    camera_->backgroundColor = {0, 0, 1, 1};
  }

  engine::Scene& scene() { return engine_.scene(); }

  /// A sprite `size` world units wide and high, of one colour, at `position`.
  engine::SpriteRenderer& AddSprite(Vec3 position, Vec2 size, Color picture, int sortingOrder = 0) {
    engine::GameObject& object = scene().CreateObject("sprite");
    object.SetPosition(position);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite.bitmap = Solid(10, 10, picture);
    // Ten pixels at 10 per unit make the picture one unit wide, so the scale below is the size in
    // world units.
    sprite.sprite.pixelsPerUnit = 10;
    object.SetLocalScale({size.x, size.y, 1});
    sprite.sortingOrder = sortingOrder;
    return sprite;
  }

  void Draw() { engine_.Frame(1.0 / 60); }

  Rgb PixelAt(int x, int y) const {
    const std::uint8_t* p = renderer_->frame().at(x, y);
    return {p[0], p[1], p[2]};
  }
  /// The pixel under a world point.
  Rgb WorldPixel(Vec2 world) const {
    Vec3 screen = camera_->WorldToScreenPoint({world.x, world.y, 0});
    // Screen y grows upward while bitmap rows run downward: the world's origin is at screen y 480,
    // which is row 960 - 1 - 480 = 479. A point on the view's top edge would give row -1, so
    // points must lie inside the view.
    return PixelAt(int(screen.x), renderer_->frame().height - 1 - int(screen.y));
  }

  engine::Engine engine_;
  // Both pointers refer to objects the engine owns. Once a test destroys the camera, WorldPixel
  // must not be called; PixelAt still works.
  engine::Renderer* renderer_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

}  // namespace render_test
