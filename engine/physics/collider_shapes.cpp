#include "engine/physics/collider_shapes.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/polygon_pieces.hpp"

namespace engine {

namespace {

// Impacts slower than this along the contact normal, in world units per second, do not bounce.
// Kept low so that a ball meeting a wall at 1 unit per second still bounces off it.
constexpr float kBounceThreshold = 0.05f;
// Smallest circle radius (world units) and polygon piece area (square world units) with a shape.
constexpr float kMinRadius = 1e-4f;
constexpr float kMinArea = 1e-6f;

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

// Box2D welds corners closer than half its slop and turns a polygon with no area left into a
// unit box; such a piece gets no shape at all.
bool MakePolygon(const std::vector<Vec2>& piece, b2PolygonShape& shape) {
  if (piece.size() < 3 || piece.size() > std::size_t(b2_maxPolygonVertices)) return false;
  const float weld = 0.5f * b2_linearSlop;
  std::vector<Vec2> kept;
  for (Vec2 corner : piece) {
    bool unique = std::none_of(kept.begin(), kept.end(),
                               [&](Vec2 other) { return (corner - other).Length() < weld; });
    if (unique) kept.push_back(corner);
  }
  if (kept.size() < 3 || 0.5f * TwiceSignedArea(kept) < kMinArea) return false;

  b2Vec2 corners[b2_maxPolygonVertices];
  Vec2 low = kept[0];
  Vec2 high = kept[0];
  for (std::size_t i = 0; i < kept.size(); ++i) {
    corners[i] = ToB2(kept[i]);
    low = {std::min(low.x, kept[i].x), std::min(low.y, kept[i].y)};
    high = {std::max(high.x, kept[i].x), std::max(high.y, kept[i].y)};
  }
  shape.Set(corners, int32(kept.size()));
  if (shape.m_count < 3) return false;
  for (int32 i = 0; i < shape.m_count; ++i) {
    Vec2 v = FromB2(shape.m_vertices[i]);
    if (v.x < low.x - 1e-3f || v.y < low.y - 1e-3f || v.x > high.x + 1e-3f ||
        v.y > high.y + 1e-3f) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<b2Fixture*> MakeShapes(b2Body& body, const ColliderOutline& outline,
                                   const ShapeMaterial& material, std::uintptr_t tag) {
  b2FixtureDef def;
  def.friction = std::max(0.0f, material.friction);
  def.restitution = std::max(0.0f, material.bounciness);
  def.restitutionThreshold = kBounceThreshold;
  def.density = std::max(0.0f, material.density);
  def.isSensor = material.isTrigger;
  def.userData.pointer = tag;

  std::vector<b2Fixture*> fixtures;
  if (outline.isCircle) {
    if (!(outline.radius >= kMinRadius)) return fixtures;
    b2CircleShape circle;
    circle.m_p = ToB2(outline.center);
    circle.m_radius = outline.radius;
    def.shape = &circle;
    fixtures.push_back(body.CreateFixture(&def));
    return fixtures;
  }
  for (const auto& piece : ConvexPieces(outline.points, b2_maxPolygonVertices)) {
    b2PolygonShape polygon;
    if (!MakePolygon(piece, polygon)) continue;
    def.shape = &polygon;
    fixtures.push_back(body.CreateFixture(&def));
  }
  return fixtures;
}

}  // namespace engine
