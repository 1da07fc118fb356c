/*
 * Turns raw begin and end reports into one event per pair of colliders. Begin and End count
 * touches in touching_ and queue events; extra overlaps go through the same two methods, with
 * extra_ remembering which were present at the last call. Nothing reaches a component until
 * Deliver empties the queue.
 */
#include "engine/physics/contact_tracker.hpp"

#include <algorithm>
#include <unordered_set>

namespace engine {

// The smaller number goes in the high half, so (7, 3) and (3, 7) share a key. Widening comes
// before the shift because a 32-bit value cannot be shifted by 32.
std::uint64_t ContactTracker::Key(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t(a) << 32) | b;
}

void ContactTracker::Begin(const ContactSide& a, const ContactSide& b, bool trigger) {
  Touch& touch = touching_[Key(a.id, b.id)];
  // Two pieces touching the same collider raise the count to 2 but queue one event; the contact
  // ends when the second End brings it back to 0.
  if (touch.count++ > 0) return;
  touch.trigger = trigger;
  events_.push_back({a.object, b.object, trigger ? Kind::TriggerEntered : Kind::Collision, false});
}

void ContactTracker::End(const ContactSide& a, const ContactSide& b, bool removed) {
  auto it = touching_.find(Key(a.id, b.id));
  // A pair that is not known, for instance after Clear, is ignored.
  if (it == touching_.end()) return;
  if (--it->second.count > 0) return;
  bool trigger = it->second.trigger;
  touching_.erase(it);
  // Solid contacts end silently; there is no event kind for it.
  if (trigger) events_.push_back({a.object, b.object, Kind::TriggerLeft, removed});
}

void ContactTracker::SetExtraOverlaps(
    const std::vector<std::pair<ContactSide, ContactSide>>& overlaps) {
  std::unordered_set<std::uint64_t> now;
  for (const auto& [a, b] : overlaps) {
    std::uint64_t key = Key(a.id, b.id);
    if (!now.insert(key).second) continue;  // a kinematic pair is found from both sides
    // A pair already present at the last call is not inserted again, so it does not begin twice.
    if (extra_.emplace(key, Overlap{a, b}).second) Begin(a, b, true);
  }
  for (auto it = extra_.begin(); it != extra_.end();) {
    if (now.count(it->first)) {
      ++it;
      continue;
    }
    // Copied because erasing destroys the entry that End still needs.
    Overlap gone = it->second;
    it = extra_.erase(it);
    End(gone.a, gone.b, false);
  }
}

void ContactTracker::ForgetExtra(std::uint32_t id) {
  for (auto it = extra_.begin(); it != extra_.end();) {
    if (it->second.a.id != id && it->second.b.id != id) {
      ++it;
      continue;
    }
    Overlap gone = it->second;
    it = extra_.erase(it);
    End(gone.a, gone.b, true);
  }
}

void ContactTracker::Deliver() {
  // Hooks may end more contacts (by switching colliders off, say); those wait for the next step.
  auto events = std::move(events_);
  events_.clear();
  for (const Event& event : events) {
    GameObject* a = event.a.Get();
    GameObject* b = event.b.Get();
    if (!a || !b) continue;
    Tell(*a, *b, event.kind, event.removed);
    Tell(*b, *a, event.kind, event.removed);
  }
}

void ContactTracker::Tell(GameObject& target, GameObject& other, Kind kind, bool removed) {
  // Objects destroyed meanwhile, even earlier in this delivery, hear nothing and are not told of.
  if (!target.alive() || !other.alive()) return;
  // An object that was just deactivated must still hear the leave, or its enter would stay
  // unmatched.
  bool leftByRemoval = removed && kind == Kind::TriggerLeft;
  if (!target.activeInHierarchy() && !leftByRemoval) return;
  // Switched-off components hear contacts too.
  for (Component* component : target.GetComponents<Component>()) {
    switch (kind) {
      case Kind::TriggerEntered:
        component->OnTriggerEntered(other);
        break;
      case Kind::TriggerLeft:
        component->OnTriggerLeft(other);
        break;
      case Kind::Collision:
        component->OnCollision(other);
        break;
    }
  }
}

// The maps are cleared together because each entry in extra_ also holds a count in touching_.
void ContactTracker::Clear() {
  touching_.clear();
  extra_.clear();
  events_.clear();
}

}  // namespace engine
