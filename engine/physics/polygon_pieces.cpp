#include "engine/physics/polygon_pieces.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Corners closer than this are one corner, in world units.
constexpr float kWeldDistance = 1e-5f;
// A corner this close to the line through its neighbours, in world units, is no corner: Box2D
// keeps such corners, and a circle meeting two edges in line may then miss the polygon.
constexpr float kStraightTolerance = 0.0025f;

float Cross(Vec2 origin, Vec2 a, Vec2 b) {
  return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

bool IsConvex(const std::vector<Vec2>& ccw) {
  std::size_t n = ccw.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < -1e-7f) return false;
  }
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon. A polygon that crosses itself may leave
// an unclippable rest, which is dropped.
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> ring) {
  std::vector<std::vector<Vec2>> triangles;
  while (ring.size() > 3) {
    std::size_t n = ring.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      Vec2 a = ring[(i + n - 1) % n];
      Vec2 b = ring[i];
      Vec2 c = ring[(i + 1) % n];
      if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner: not an ear
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        if (InTriangle(ring[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      ring.erase(ring.begin() + std::ptrdiff_t(i));
      clipped = true;
    }
    if (!clipped) return triangles;
  }
  if (ring.size() == 3 && TwiceSignedArea(ring) > 0) triangles.push_back(ring);
  return triangles;
}

// Drops corners that lie (almost) on the straight line between their neighbours.
void DropStraightCorners(std::vector<Vec2>& ring) {
  bool dropped = true;
  while (dropped && ring.size() > 3) {
    dropped = false;
    std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
      Vec2 before = ring[(i + n - 1) % n];
      Vec2 after = ring[(i + 1) % n];
      float chord = (after - before).Length();
      if (chord < kWeldDistance) continue;
      float distance = std::fabs(Cross(before, after, ring[i])) / chord;
      if (distance >= kStraightTolerance) continue;
      ring.erase(ring.begin() + std::ptrdiff_t(i));
      dropped = true;
      break;
    }
  }
}

}  // namespace

float TwiceSignedArea(const std::vector<Vec2>& polygon) {
  float area = 0;
  std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = polygon[i];
    Vec2 b = polygon[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

bool PolygonContains(const std::vector<Vec2>& polygon, Vec2 point) {
  bool inside = false;
  std::size_t n = polygon.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    Vec2 a = polygon[i];
    Vec2 b = polygon[j];
    if ((a.y > point.y) != (b.y > point.y) &&
        point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> polygon, int maxCorners) {
  std::vector<Vec2> ring;
  for (Vec2 corner : polygon) {
    if (!ring.empty() && (corner - ring.back()).Length() < kWeldDistance) continue;
    ring.push_back(corner);
  }
  while (ring.size() > 1 && (ring.front() - ring.back()).Length() < kWeldDistance) ring.pop_back();
  if (ring.size() < 3 || maxCorners < 3) return {};
  float area = TwiceSignedArea(ring);
  if (std::fabs(area) < 1e-9f) return {};
  if (area < 0) std::reverse(ring.begin(), ring.end());
  DropStraightCorners(ring);

  if (!IsConvex(ring)) return Triangulate(std::move(ring));
  std::vector<std::vector<Vec2>> pieces;
  std::size_t last = ring.size() - 1;
  for (std::size_t start = 1; start < last;) {
    std::size_t end = std::min(start + std::size_t(maxCorners) - 2, last);
    std::vector<Vec2> piece{ring[0]};
    piece.insert(piece.end(), ring.begin() + std::ptrdiff_t(start),
                 ring.begin() + std::ptrdiff_t(end) + 1);
    pieces.push_back(std::move(piece));
    start = end;
  }
  return pieces;
}

}  // namespace engine
