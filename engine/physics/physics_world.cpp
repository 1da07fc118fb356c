/*
 * Mirrors the engine's colliders and rigidbodies into a Box2D world and brings the results back.
 * Add only files a record; bodies and shapes are made, moved and removed inside Step, which
 * compares each record with its component. Colliders without a Rigidbody2D share one static body
 * per object, held in statics_. Box2D's user data and the records themselves point at other
 * records, so these live in unique_ptrs and keep their address while the containers grow. Contacts
 * met on the way are only gathered in contacts_, to be told later.
 */
#include "engine/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider_shapes.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/trigger_overlaps.hpp"

namespace engine {

namespace {

// Longest move of a kinematic body by code, in world units, that the body sweeps through in one
// step (pushing what lies on its way); a longer jump is a teleport.
constexpr float kMaxFollowDistance = 2.0f;
// Outlines that moved less than this on their body, in world units, keep their shapes.
constexpr float kOutlineTolerance = 1e-4f;

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}
float Radians(float degrees) {
  return degrees / kDegreesPerRadian;
}

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// The pointer is the tag that BuildShapes puts on each fixture, so a record must drop its fixtures
// before it is freed.
ColliderRecord* RecordOf(b2Fixture* fixture) {
  return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}

bool Near(Vec2 a, Vec2 b) {
  return std::fabs(a.x - b.x) <= kOutlineTolerance && std::fabs(a.y - b.y) <= kOutlineTolerance;
}

// Corners are compared index by index. The same polygon listed from another starting corner counts
// as changed, which only costs a rebuild.
bool SameOutline(const ColliderOutline& a, const ColliderOutline& b) {
  if (a.isCircle != b.isCircle) return false;
  if (a.isCircle)
    return Near(a.center, b.center) && std::fabs(a.radius - b.radius) <= kOutlineTolerance;
  if (a.points.size() != b.points.size()) return false;
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    if (!Near(a.points[i], b.points[i])) return false;
  }
  return true;
}

// Moves a world outline into the frame of a body at `origin`, turned by `degrees`.
void ToBodyFrame(ColliderOutline& outline, Vec2 origin, float degrees) {
  // Turns by the negative angle to undo the body's rotation. With the body at (2, 0) turned by 90
  // degrees, the world point (2, 1) is (0, 1) from the origin and maps to (1, 0).
  float c = std::cos(-Radians(degrees));
  float s = std::sin(-Radians(degrees));
  auto map = [&](Vec2 p) {
    Vec2 d = p - origin;
    return Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
  };
  outline.center = map(outline.center);
  for (Vec2& point : outline.points) point = map(point);
}

// Brings an angle into -180 to 180, the shorter way round: 350 becomes -10 and -340 becomes 20.
float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees < -180) degrees += 360;
  return degrees;
}

}  // namespace

/// Hands Box2D's contact callbacks to the tracker; nothing else happens inside them.
class ContactListener : public b2ContactListener {
 public:
  explicit ContactListener(PhysicsWorld& world) : world_(world) {}

  void BeginContact(b2Contact* contact) override {
    ColliderRecord* a = RecordOf(contact->GetFixtureA());
    ColliderRecord* b = RecordOf(contact->GetFixtureB());
    if (!a || !b) return;
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    world_.contacts().Begin(a->side(), b->side(), trigger);
  }

  void EndContact(b2Contact* contact) override {
    ColliderRecord* a = RecordOf(contact->GetFixtureA());
    ColliderRecord* b = RecordOf(contact->GetFixtureB());
    if (!a || !b) return;
    // Box2D also calls this from inside DestroyFixture and DestroyBody. The removing() flag,
    // raised around those calls, tells such an end from two shapes moving apart.
    world_.contacts().End(a->side(), b->side(), world_.removing());
  }

 private:
  PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld() {
  CreateWorld({0, -9.81f});
}

// The listener refers back to this object, so it is detached before the world goes.
PhysicsWorld::~PhysicsWorld() {
  world_->SetContactListener(nullptr);
  world_.reset();
}

// The world keeps only a raw pointer to the listener, so listener_ has to stay alive as long as it
// is set there.
void PhysicsWorld::CreateWorld(Vec2 gravity) {
  world_ = std::make_unique<b2World>(ToB2(gravity));
  listener_ = std::make_unique<ContactListener>(*this);
  world_->SetContactListener(listener_.get());
  // A body at rest must still meet a collider that code moves on to it.
  world_->SetAllowSleeping(false);
}

Vec2 PhysicsWorld::gravity() const {
  return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  world_->SetGravity(ToB2(gravity));
}

// Call once per collider: unlike the overload for bodies, this does not look for an existing
// record. The collider has no shapes until the next Step.
void PhysicsWorld::Add(Collider2D& collider) {
  auto record = std::make_unique<ColliderRecord>();
  record->id = nextId_++;
  record->collider = collider.ref<Collider2D>();
  record->object = collider.gameObject().ref();
  record->colliderNow = &collider;
  record->objectNow = &collider.gameObject();
  colliders_.push_back(std::move(record));
}

void PhysicsWorld::Add(Rigidbody2D& rigidbody) {
  // BodyFor may add the same body again, so a second call has to do nothing.
  if (byRigidbody_.count(&rigidbody)) return;
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = rigidbody.ref<Rigidbody2D>();
  record->object = rigidbody.gameObject().ref();
  record->rigidbodyNow = &rigidbody;
  record->objectNow = &rigidbody.gameObject();
  byRigidbody_[&rigidbody] = record.get();
  rigidbodies_.push_back(std::move(record));
}

// The order matters. Purge goes first because the later passes use the plain ...Now pointers
// unchecked. Bodies are placed before colliders, whose outlines are expressed in the frame of
// their body. Extra overlaps are looked for last, at the final positions. With zero seconds
// everything is still synchronised, but the world does not advance.
void PhysicsWorld::Step(float seconds) {
  Purge();
  SyncRigidbodies(seconds);
  SyncColliders();
  RemoveEmptyBodies();
  if (seconds > 0) {
    world_->Step(seconds, PhysicsSystem::kVelocityIterations, PhysicsSystem::kPositionIterations);
  }
  WriteBack();
  FindExtraOverlaps();
}

void PhysicsWorld::Purge() {
  // Colliders, bodies and objects freed since the last step leave first, before the address of
  // a freed object could name a new one in the lookups below.
  std::erase_if(colliders_, [&](const std::unique_ptr<ColliderRecord>& record) {
    if (!record->collider.weak().expired() && !record->object.weak().expired()) return false;
    DropShapes(*record);
    return true;
  });
  std::erase_if(rigidbodies_, [&](const std::unique_ptr<BodyRecord>& record) {
    if (!record->rigidbody.weak().expired() && !record->object.weak().expired()) return false;
    // DropShapes erases from record->colliders, so the loop runs over a copy.
    for (ColliderRecord* collider : std::vector<ColliderRecord*>(record->colliders)) {
      DropShapes(*collider);
    }
    DestroyBody(*record);
    // A leftover entry would hand a freed record to a later Rigidbody2D created at the same
    // address.
    std::erase_if(byRigidbody_, [&](const auto& entry) { return entry.second == record.get(); });
    return true;
  });
  std::erase_if(statics_, [&](const auto& entry) {
    BodyRecord& record = *entry.second;
    if (!record.object.weak().expired()) return false;
    for (ColliderRecord* collider : std::vector<ColliderRecord*>(record.colliders)) {
      DropShapes(*collider);
    }
    DestroyBody(record);
    return true;
  });
}

void PhysicsWorld::SyncRigidbodies(float seconds) {
  for (const auto& owned : rigidbodies_) {
    BodyRecord& record = *owned;
    Rigidbody2D& rb = *record.rigidbodyNow;
    GameObject& object = *record.objectNow;
    // A body that is not live is skipped here and keeps its Box2D body until RemoveEmptyBodies.
    record.live = object.alive() && rb.isActiveAndEnabled();
    record.following = false;
    if (!record.live) continue;

    Vec2 position = object.position().xy();
    float rotation = object.rotation();
    b2BodyType type = ToB2(rb.bodyType);
    if (!record.body) {
      CreateBody(record, type, position, rotation);
      record.body->SetLinearVelocity(ToB2(rb.velocity_));
      rb.velocityDirty_ = false;
    }
    b2Body& body = *record.body;
    // Box2D clears the velocity of a body that turns static, so the component's own value is set
    // again after a change of type.
    if (body.GetType() != type) {
      body.SetType(type);
      body.SetLinearVelocity(ToB2(rb.velocity_));
    }
    if (body.IsFixedRotation() != rb.freezeRotation) body.SetFixedRotation(rb.freezeRotation);
    body.SetBullet(type == b2_dynamicBody && rb.continuous);
    body.SetGravityScale(rb.gravityScale);

    // An exact comparison works because WriteBack stores the values read back from the object
    // after each step.
    if (position != record.lastPosition || rotation != record.lastRotation) {
      // Moved by code since the last step.
      Vec2 delta = position - record.lastPosition;
      // The velocity is chosen so that one step covers the whole move: 0.5 units in 0.02 seconds
      // gives 25 units per second. A turn from 350 to 10 degrees is swept as 20 degrees, not as
      // -340.
      if (type == b2_kinematicBody && seconds > 0 && delta.Length() <= kMaxFollowDistance) {
        body.SetLinearVelocity(ToB2(delta * (1 / seconds)));
        body.SetAngularVelocity(Radians(WrapDegrees(rotation - record.lastRotation)) / seconds);
        record.following = true;
      } else {
        body.SetTransform(ToB2(position), Radians(rotation));
      }
      // Stored at once even when the body is still to sweep there. SyncColliders measures outlines
      // against this place, where the object already is, so following alone does not rebuild
      // shapes.
      record.lastPosition = position;
      record.lastRotation = rotation;
    }
    // A velocity set while following is not lost, since WriteBack gives velocity_ to the body
    // after the sweep.
    if (!record.following && rb.velocityDirty_) body.SetLinearVelocity(ToB2(rb.velocity_));
    rb.velocityDirty_ = false;
  }
}

void PhysicsWorld::SyncColliders() {
  for (const auto& owned : colliders_) {
    ColliderRecord& record = *owned;
    Collider2D& collider = *record.colliderNow;
    BodyRecord* target = nullptr;
    if (record.objectNow->alive() && collider.isActiveAndEnabled()) target = BodyFor(record);
    if (!target) {
      DropShapes(record);
      continue;
    }
    collider.WorldOutline(scratch_);
    ToBodyFrame(scratch_, target->lastPosition, target->lastRotation);
    bool unchanged = record.body == target && record.isTrigger == collider.isTrigger &&
                     record.friction == collider.friction &&
                     record.bounciness == collider.bounciness &&
                     record.density == collider.density && SameOutline(record.outline, scratch_);
    // Rebuilding would end and begin the collider's contacts again, so unchanged shapes stay. The
    // comparison is with the outline last built, so small drifts add up: two moves of 0.00008 in
    // one direction exceed the tolerance of 0.0001 and cause a rebuild.
    if (unchanged) continue;
    DropShapes(record);
    record.outline = scratch_;
    BuildShapes(record, *target, collider);
  }
}

// Null means the collider gets no shapes in this step. A collider under a switched-off Rigidbody2D
// ends up here too; it does not fall back to a static body.
BodyRecord* PhysicsWorld::BodyFor(ColliderRecord& collider) {
  Rigidbody2D* rb = collider.colliderNow->attachedRigidbody();
  if (!rb) return &StaticBodyFor(*collider.objectNow, collider.body);
  auto found = byRigidbody_.find(rb);
  if (found == byRigidbody_.end()) {
    Add(*rb);  // made before the physics system was; it takes part from the next step
    return nullptr;
  }
  BodyRecord* record = found->second;
  return record->live && record->body ? record : nullptr;
}

BodyRecord& PhysicsWorld::StaticBodyFor(GameObject& object, BodyRecord* current) {
  BodyRecord* record = current;
  // The collider's present body is reused without a lookup only if it is a static one made for
  // this same object. After a Rigidbody2D was removed or the collider moved elsewhere, the map
  // decides.
  if (!record || record->rigidbodyNow || record->objectNow != &object) {
    std::unique_ptr<BodyRecord>& slot = statics_[&object];
    if (!slot) {
      slot = std::make_unique<BodyRecord>();
      slot->object = object.ref();
      slot->objectNow = &object;
      slot->live = true;
      CreateBody(*slot, b2_staticBody, object.position().xy(), object.rotation());
    }
    record = slot.get();
  }
  Vec2 position = object.position().xy();
  float rotation = object.rotation();
  if (position != record->lastPosition || rotation != record->lastRotation) {
    record->body->SetTransform(ToB2(position), Radians(rotation));
    record->lastPosition = position;
    record->lastRotation = rotation;
  }
  return *record;
}

// Overwrites record.body, so the record must not have a body yet. Setting the last place here
// keeps a new body from being taken for one moved by code.
b2Body* PhysicsWorld::CreateBody(BodyRecord& record, int type, Vec2 position, float rotation) {
  b2BodyDef def;
  def.type = b2BodyType(type);
  def.position = ToB2(position);
  def.angle = Radians(rotation);
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
  record.body = world_->CreateBody(&def);
  record.lastPosition = position;
  record.lastRotation = rotation;
  return record.body;
}

// Colliders must have dropped their shapes before this, as Box2D frees a body's fixtures with it
// and their records would keep dead pointers.
void PhysicsWorld::DestroyBody(BodyRecord& record) {
  if (!record.body) return;
  removing_ = true;
  world_->DestroyBody(record.body);
  removing_ = false;
  record.body = nullptr;
}

// Runs after SyncColliders, when colliders have already gone to their new bodies. A live
// Rigidbody2D keeps its body even without colliders; a static body goes as soon as its last
// collider leaves.
void PhysicsWorld::RemoveEmptyBodies() {
  for (const auto& record : rigidbodies_) {
    if (record->live || !record->body) continue;
    for (ColliderRecord* collider : std::vector<ColliderRecord*>(record->colliders)) {
      DropShapes(*collider);
    }
    DestroyBody(*record);
  }
  std::erase_if(statics_, [&](const auto& entry) {
    if (!entry.second->colliders.empty()) return false;
    DestroyBody(*entry.second);
    return true;
  });
}

// Expects record.outline to be set already, in the body's frame. An outline without area yields no
// fixtures, but the record still joins the body, so it is not tried again until something changes.
void PhysicsWorld::BuildShapes(ColliderRecord& record, BodyRecord& body,
                               const Collider2D& collider) {
  record.body = &body;
  body.colliders.push_back(&record);
  record.isTrigger = collider.isTrigger;
  record.friction = collider.friction;
  record.bounciness = collider.bounciness;
  record.density = collider.density;
  ShapeMaterial material{collider.friction, collider.bounciness, collider.density,
                         collider.isTrigger};
  record.fixtures =
      MakeShapes(*body.body, record.outline, material, reinterpret_cast<uintptr_t>(&record));
}

// Needs the Box2D body still alive. Does nothing for a collider that is on no body, so callers
// need not check.
void PhysicsWorld::DropShapes(ColliderRecord& record) {
  if (!record.body) return;
  removing_ = true;
  contacts_.ForgetExtra(record.id);
  for (b2Fixture* fixture : record.fixtures) record.body->body->DestroyFixture(fixture);
  removing_ = false;
  std::erase(record.body->colliders, &record);
  record.body = nullptr;
  record.fixtures.clear();
}

void PhysicsWorld::WriteBack() {
  for (const auto& owned : rigidbodies_) {
    BodyRecord& record = *owned;
    if (!record.live || !record.body) continue;
    Rigidbody2D& rb = *record.rigidbodyNow;
    GameObject& object = *record.objectNow;
    b2Body& body = *record.body;
    if (record.following) {
      // The body swept to the place code gave its object; land it there exactly and give it
      // back its own velocity.
      body.SetTransform(ToB2(record.lastPosition), Radians(record.lastRotation));
      body.SetLinearVelocity(ToB2(rb.velocity_));
      body.SetAngularVelocity(0);
    } else if (body.GetType() != b2_staticBody) {
      b2Vec2 p = body.GetPosition();
      // The physics has no depth, so the object's own z is kept.
      object.SetPosition({p.x, p.y, object.position().z});
      if (!body.IsFixedRotation()) object.SetRotation(body.GetAngle() * kDegreesPerRadian);
      // Read back from the object rather than taken from p: any rounding in the object's own
      // transform would otherwise look like a move by code in the next step.
      record.lastPosition = object.position().xy();
      record.lastRotation = object.rotation();
      rb.velocity_ = FromB2(body.GetLinearVelocity());
    }
    rb.mass_ = body.GetMass();
  }
}

// Box2D makes no contact unless one of the two bodies is dynamic, so kinematic bodies are searched
// here. An empty list is passed on as well, because that is how earlier overlaps end.
void PhysicsWorld::FindExtraOverlaps() {
  std::vector<std::pair<ContactSide, ContactSide>> found;
  for (const auto& record : rigidbodies_) {
    if (!record->live || !record->body || record->body->GetType() != b2_kinematicBody) continue;
    FindTriggerOverlaps(*world_, *record->body, found);
  }
  contacts_.SetExtraOverlaps(found);
}

// Skips DropShapes and detaches the listener, so nothing is reported as ended. Gravity is read
// first because it lives in the old world. Components must be added again to take part afterwards.
void PhysicsWorld::Reset() {
  Vec2 keptGravity = gravity();
  contacts_.Clear();
  for (const auto& record : colliders_) {
    record->body = nullptr;
    record->fixtures.clear();
  }
  colliders_.clear();
  rigidbodies_.clear();
  byRigidbody_.clear();
  statics_.clear();
  world_->SetContactListener(nullptr);
  world_.reset();
  CreateWorld(keptGravity);
}

// Asks the components for their present outlines instead of Box2D, so moves since the last step
// count. It can run before the next Purge, hence the refs rather than the ...Now pointers.
std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 world) const {
  std::vector<Collider2D*> found;
  for (const auto& record : colliders_) {
    Collider2D* collider = record->collider.Get();
    GameObject* object = record->object.Get();
    if (!collider || !object || !object->alive() || !collider->isActiveAndEnabled()) continue;
    if (collider->OverlapPoint(world)) found.push_back(collider);
  }
  return found;
}

std::size_t PhysicsWorld::bodyCount() const {
  return std::size_t(world_->GetBodyCount());
}

}  // namespace engine
