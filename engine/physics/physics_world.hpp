#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/rigidbody_2d.hpp"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class GameObject;
class ContactListener;
struct ColliderRecord;

/// A body of the world: the one of a Rigidbody2D, or the static body shared by the colliders of
/// an object without one.
struct BodyRecord {
  Ref<GameObject> object;
  Ref<Rigidbody2D> rigidbody;  // null for a static collider's body
  // The same two, valid from the purge at the start of a step to its end (nothing is freed in
  // between).
  GameObject* objectNow = nullptr;
  Rigidbody2D* rigidbodyNow = nullptr;
  b2Body* body = nullptr;
  /// The object's world place as the world last saw it; a difference means code moved it.
  Vec2 lastPosition;
  float lastRotation = 0;  // degrees
  /// A kinematic body carried to a place set by code during this step.
  bool following = false;
  bool live = false;
  std::vector<ColliderRecord*> colliders;
};

/// A collider and the shapes made for it on its body.
struct ColliderRecord {
  std::uint32_t id = 0;
  Ref<Collider2D> collider;
  Ref<GameObject> object;
  // The same two, valid from the purge at the start of a step to its end.
  Collider2D* colliderNow = nullptr;
  GameObject* objectNow = nullptr;
  BodyRecord* body = nullptr;  // set once shapes were made (possibly none, for a flat outline)
  std::vector<b2Fixture*> fixtures;
  ColliderOutline outline;  // in the body's frame, as the shapes were made
  bool isTrigger = false;
  float friction = 0;
  float bounciness = 0;
  float density = 0;

  ContactSide side() const { return {id, object}; }
};

/// The Box2D world behind the PhysicsSystem, with the records that tie its bodies to objects.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  void Add(Collider2D& collider);
  void Add(Rigidbody2D& rigidbody);

  /// Brings bodies in line with their objects, advances `seconds` of game time and writes the
  /// dynamic bodies back; the contacts wait in `contacts()`.
  void Step(float seconds);
  /// Drops every body and record without telling anything.
  void Reset();

  std::vector<Collider2D*> OverlapPoint(Vec2 world) const;
  std::size_t bodyCount() const;

  ContactTracker& contacts() { return contacts_; }
  /// True while shapes are being taken out of the world.
  bool removing() const { return removing_; }

 private:
  void CreateWorld(Vec2 gravity);
  void Purge();
  void SyncRigidbodies(float seconds);
  void SyncColliders();
  void RemoveEmptyBodies();
  void WriteBack();
  void FindExtraOverlaps();

  BodyRecord* BodyFor(ColliderRecord& record);
  BodyRecord& StaticBodyFor(GameObject& object, BodyRecord* current);
  b2Body* CreateBody(BodyRecord& record, int type, Vec2 position, float rotation);
  void DestroyBody(BodyRecord& record);
  void BuildShapes(ColliderRecord& record, BodyRecord& body, const Collider2D& collider);
  void DropShapes(ColliderRecord& record);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactListener> listener_;
  ContactTracker contacts_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<BodyRecord>> rigidbodies_;
  std::unordered_map<const Rigidbody2D*, BodyRecord*> byRigidbody_;
  std::unordered_map<const GameObject*, std::unique_ptr<BodyRecord>> statics_;
  std::uint32_t nextId_ = 1;
  bool removing_ = false;
  ColliderOutline scratch_;
};

}  // namespace engine
