#pragma once

#include <optional>
#include <vector>

#include "engine/core/bitmap.hpp"
#include "protocol/level_picture.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace brickfall {

/// Places a picture's objects as an authored level: children of `level`, tagged by kind, at
/// their cells, bricks carrying their colour (and a "power-up" child when they hide a capsule),
/// moving rows carrying a moving loop, and the light anchor first. Returns them in the order the
/// level builder should create them: the light, then the rows from the top, left to right.
std::vector<engine::GameObject*> PlacePicture(engine::Scene& scene,
                                              const protocol::LevelPicture& picture,
                                              engine::GameObject& level);

/// A picture from a PNG: each pixel is a cell; transparent pixels are empty; a colour that is
/// not in the palette's authoring table takes the nearest palette colour.
protocol::LevelPicture PictureFromImage(const engine::Bitmap& image);

}  // namespace brickfall
