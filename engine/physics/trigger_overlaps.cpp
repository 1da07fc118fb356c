/*
 * Finds trigger overlaps between a kinematic body and other bodies that are not dynamic. Each
 * fixture's bounding box queries the world for candidates, and the callback filters them and tests
 * the exact shapes.
 */
#include "engine/physics/trigger_overlaps.hpp"

#include <box2d/box2d.h>

#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {

ColliderRecord* RecordOf(b2Fixture* fixture) {
  return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}

// Finds the trigger overlaps of one kinematic body's shape with kinematic and static shapes,
// which the world itself never pairs.
class ExtraOverlapQuery : public b2QueryCallback {
 public:
  ExtraOverlapQuery(b2Fixture& fixture, std::vector<std::pair<ContactSide, ContactSide>>& found)
      : fixture_(fixture), found_(found) {}

  bool ReportFixture(b2Fixture* other) override {
    b2Body* body = fixture_.GetBody();
    b2Body* otherBody = other->GetBody();
    // Dynamic bodies are skipped because Box2D reports their contacts itself; returning true keeps
    // the query going.
    if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;
    if (!fixture_.IsSensor() && !other->IsSensor()) return true;
    // The query matches only bounding boxes, so the shapes are tested too. Index 0 is the sole
    // child of a circle or polygon.
    if (!b2TestOverlap(fixture_.GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                       otherBody->GetTransform())) {
      return true;
    }
    // Both fixtures need a record as user data, since it is used without a null check.
    found_.emplace_back(RecordOf(&fixture_)->side(), RecordOf(other)->side());
    return true;
  }

 private:
  b2Fixture& fixture_;
  std::vector<std::pair<ContactSide, ContactSide>>& found_;
};

}  // namespace

void FindTriggerOverlaps(const b2World& world, b2Body& body,
                         std::vector<std::pair<ContactSide, ContactSide>>& found) {
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    ExtraOverlapQuery query(*fixture, found);
    world.QueryAABB(&query, fixture->GetAABB(0));
  }
}

}  // namespace engine
