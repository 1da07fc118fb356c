#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine {

/// One collider as the contact tracker sees it: its number in the physics world and its object.
struct ContactSide {
  std::uint32_t id = 0;
  Ref<GameObject> object;
};

/// Gathers the contacts of a physics step and tells them to both objects afterwards, never while
/// the world is stepping. Contacts are counted per pair of colliders, so a collider made of
/// several pieces begins and ends a contact with another collider once.
class ContactTracker {
 public:
  /// A contact began between two colliders; `trigger` when either is a trigger.
  void Begin(const ContactSide& a, const ContactSide& b, bool trigger);
  /// A contact ended. `removed` when it ended because a collider left the world (switched
  /// off, object inactive): the leave is then told even to an inactive object.
  void End(const ContactSide& a, const ContactSide& b, bool removed);

  /// The trigger overlaps found this step that the world does not track itself (a trigger
  /// meeting a kinematic or static collider); the difference to the last call begins and ends.
  void SetExtraOverlaps(const std::vector<std::pair<ContactSide, ContactSide>>& overlaps);
  /// Ends, as removed, the extra overlaps of collider `id`.
  void ForgetExtra(std::uint32_t id);

  /// Tells every gathered begin and end, in the order they came, then drops them.
  void Deliver();
  /// Forgets everything without telling anything.
  void Clear();

  /// Contacts waiting to be told.
  std::size_t pending() const { return events_.size(); }

 private:
  enum class Kind { TriggerEntered, TriggerLeft, Collision };
  struct Event {
    Ref<GameObject> a;
    Ref<GameObject> b;
    Kind kind;
    bool removed;
  };
  struct Touch {
    int count = 0;
    bool trigger = false;
  };
  struct Overlap {
    ContactSide a;
    ContactSide b;
  };

  static std::uint64_t Key(std::uint32_t a, std::uint32_t b);
  static void Tell(GameObject& target, GameObject& other, Kind kind, bool removed);

  std::unordered_map<std::uint64_t, Touch> touching_;
  std::unordered_map<std::uint64_t, Overlap> extra_;
  std::vector<Event> events_;
};

}  // namespace engine
