#pragma once

#include <memory>
#include <string>

#include "engine/core/bitmap.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// A named picture to draw in the world or the user interface. Its world size is its pixel size
/// divided by `pixelsPerUnit`, times the drawing object's scale. An empty sprite draws nothing.
struct Sprite {
  std::string name;
  std::shared_ptr<const Bitmap> bitmap;
  /// Pixels per world unit at scale 1.
  float pixelsPerUnit = 100;
  /// The point of the picture placed at the object's position, as fractions (0.5, 0.5: centre).
  Vec2 pivot{0.5f, 0.5f};

  bool empty() const { return !bitmap || bitmap->empty(); }
  /// Width and height in world units at scale 1.
  Vec2 size() const {
    return empty() ? Vec2{} : Vec2{bitmap->width / pixelsPerUnit, bitmap->height / pixelsPerUnit};
  }
};

}  // namespace engine
