#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace engine {

/// Twice the signed area of a polygon: positive when its corners run counter-clockwise.
float TwiceSignedArea(const std::vector<Vec2>& polygon);

/// True when `point` lies inside `polygon` (any winding, convex or not) by the even-odd rule.
bool PolygonContains(const std::vector<Vec2>& polygon, Vec2 point);

/// Splits a simple polygon into convex pieces of at most `maxCorners` corners each, all running
/// counter-clockwise. A convex polygon becomes fans sharing its first corner; a concave one is
/// cut into triangles. Repeated corners and corners within 0.0025 world units of the line through
/// their neighbours are dropped; a polygon with no area gives no pieces.
std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> polygon, int maxCorners);

}  // namespace engine
