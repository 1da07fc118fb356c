/*
 * Keeps a tree of objects whose place, scale and active state depend on their parents, and tells
 * components when the active state changes. World transforms are worked out by walking up the
 * parents at each call, while the active flag is cached and pushed down the subtree. SetActive and
 * SetParent update the flags first and run hooks afterwards, so a hook sees the new state. Because
 * hooks may change the tree, the walks that call them use copies and check the flags again as they
 * go.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"

namespace engine {

namespace {

// Turns counter-clockwise for positive angles: (1, 0) by 90 degrees gives about (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
  float radians = degrees / kDegreesPerRadian;
  float c = std::cos(radians);
  float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A divisor of almost zero gives 0 instead of infinity or NaN, so a parent flattened to scale 0
// cannot poison a child's local values.
float SafeDivide(float value, float by) {
  return std::fabs(by) > 1e-12f ? value / by : 0.0f;
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Someone may still hold a child or a component; it must not point back at freed memory.
  for (const auto& child : children_) {
    // The parent link goes first, because the refresh reads it: without a parent the child's flag
    // follows its own activeSelf_ alone.
    child->parent_ = nullptr;
    child->RefreshActiveInHierarchy();
  }
  for (const auto& component : components_) component->object_ = nullptr;
}

Engine& GameObject::engine() const {
  return scene_->engine();
}

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  // The index entry is filed under the old name, so it has to be removed before name_ changes and
  // added again after.
  scene_->RemoveFromIndex(scene_->byName_, name_, *this);
  name_ = std::move(name);
  scene_->AddToIndex(scene_->byName_, name_, *this);
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  scene_->RemoveFromIndex(scene_->byTag_, tag_, *this);
  tag_ = std::move(tag);
  scene_->AddToIndex(scene_->byTag_, tag_, *this);
}

// Reads the parent's cached flag, so the parent must be up to date first; the recursion runs top
// down for that reason. If the flag does not change, the subtree is skipped, since the children
// depend on nothing else above them.
void GameObject::RefreshActiveInHierarchy() {
  bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  // While the object is still being built only the flags change; no hooks run.
  if (!live_) return;
  bool nowActive = activeInHierarchy();
  // Under an inactive parent the own flag can flip without any effect in the hierarchy, and then
  // there is nothing to report.
  if (wasActive == nowActive) return;
  // An object waiting for destruction may still be switched off, never on again.
  if (!nowActive) {
    NotifyDeactivated();
  } else if (!destroyPending_) {
    NotifyActivated();
  }
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (GameObject* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* at = parent_; at; at = at->parent_) {
    if (at == &ancestor) return true;
  }
  return false;
}

// Falls back to 0 when the object is not in the list, so 0 alone does not prove that it is the
// first.
std::size_t GameObject::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::shared_ptr<GameObject>& o) { return o.get() == this; });
  if (it == siblings.end()) return;
  std::shared_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  // The index counts places after the object has been taken out. With A, B, C, moving A to 1 gives
  // B, A, C, and moving it to 9 is clamped to 2, which puts it last.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + std::ptrdiff_t(index), std::move(self));
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  // Refusing the object itself and its descendants keeps the tree free of cycles, which the upward
  // and downward walks need in order to end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // An object on its way out stays where it is until it leaves.
  if (destroyPending_) return;
  // World values and the active state are read while the old parent still applies; after the
  // detach they could not be worked out.
  Vec3 worldPosition = position();
  float worldRotation = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = activeInHierarchy();

  // This pointer owns the object between leaving the old list and entering the new one.
  std::shared_ptr<GameObject> self = scene_->Detach(*this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    scene_->AddRoot(std::move(self));
  }
  RefreshActiveInHierarchy();
  if (keepWorld) {
    // The setters convert through parent_, so they must run after it points at the new parent. A
    // world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
  }
  // Under a parent that is waiting for destruction the object leaves with it.
  if (parent && parent->destroyPending_) scene_->Destroy(*this);
  if (!live_) return;
  bool nowActive = activeInHierarchy();
  if (wasActive == nowActive) return;
  if (!nowActive) {
    NotifyDeactivated();
  } else if (!destroyPending_) {
    NotifyActivated();
  }
}

// Recurses to the root: the parent's TransformPoint asks for the parent's own position, which asks
// its parent in turn.
Vec3 GameObject::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void GameObject::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float GameObject::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

// Undoes the sum in rotation(): a world angle of 90 under a parent at 30 is stored as 60.
void GameObject::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 GameObject::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 parentScale = parent_->lossyScale();
  return {parentScale.x * localScale_.x, parentScale.y * localScale_.y,
          parentScale.z * localScale_.z};
}

Vec2 GameObject::right() const {
  return Rotate({1, 0}, rotation());
}

Vec2 GameObject::up() const {
  return Rotate({0, 1}, rotation());
}

// Scales, then turns, then moves. With origin (10, 0), scale 2 and rotation 90, local (1, 0)
// becomes (2, 0), then (0, 2), then (10, 2).
Vec3 GameObject::TransformPoint(Vec3 local) const {
  Vec3 scale = lossyScale();
  Vec2 turned = Rotate({local.x * scale.x, local.y * scale.y}, rotation());
  Vec3 origin = position();
  return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * scale.z};
}

// The steps of TransformPoint in reverse order: (10, 2) in the same example goes back to (0, 2),
// (2, 0) and (1, 0). An axis with scale 0 has no inverse and yields 0.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  Vec3 origin = position();
  Vec3 scale = lossyScale();
  Vec2 turned = Rotate({world.x - origin.x, world.y - origin.y}, -rotation());
  return {SafeDivide(turned.x, scale.x), SafeDivide(turned.y, scale.y),
          SafeDivide(world.z - origin.z, scale.z)};
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->object_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  // The component stays uncreated here; NotifyActivated creates it if the object becomes active
  // later.
  if (!live_ || destroyPending_ || !activeInHierarchy()) return;
  // Set before the hook runs, so an activation started from inside OnCreated does not create the
  // component a second time.
  added.created_ = true;
  added.createdInFrame_ = engine().time().frameCount;
  scene_->Register(added);
  added.OnCreated();
  // OnCreated may have disabled or removed the component or switched the object off, so all three
  // are checked again.
  if (added.enabled_ && !added.destroyPending_ && activeInHierarchy()) added.DeliverEnabled();
}

void GameObject::NotifyActivated() {
  // Hooks may add components or children, move or deactivate things: walk copies and re-check.
  auto components = components_;
  for (const auto& component : components) {
    if (!activeInHierarchy() || destroyPending_) return;
    if (component->destroyPending_) continue;
    // Creation happens once per component, while the enabled hook is delivered on each activation.
    if (!component->created_) {
      component->created_ = true;
      component->createdInFrame_ = engine().time().frameCount;
      scene_->Register(*component);
      component->OnCreated();
    }
    if (component->enabled_ && !component->destroyPending_ && activeInHierarchy()) {
      component->DeliverEnabled();
    }
  }
  // Copied only after the component hooks, so children they added are included.
  auto children = children_;
  for (const auto& child : children) {
    if (!activeInHierarchy() || destroyPending_) return;
    // A child that a hook moved elsewhere is no longer this walk's concern, and one switched off
    // itself did not become active.
    if (child->parent_ == this && child->activeSelf_ && !child->destroyPending_) {
      child->NotifyActivated();
    }
  }
}

void GameObject::NotifyDeactivated() {
  auto components = components_;
  for (const auto& component : components) {
    // Switched on again by one of the hooks: that activation has done the rest.
    if (activeInHierarchy()) return;
    // A component that was never created has not been enabled either, so it gets no disabled hook.
    if (component->created_) component->DeliverDisabled();
  }
  if (activeInHierarchy()) return;
  engine().scheduler().StopRoutinesOf(*this);
  auto children = children_;
  for (const auto& child : children) {
    if (activeInHierarchy()) return;
    // A child with its own flag off was already inactive before this change and hears nothing.
    if (child->parent_ == this && child->activeSelf_) child->NotifyDeactivated();
  }
}

void GameObject::SendTriggerEntered(GameObject& other) {
  SendContact([&other](Component& component) { component.OnTriggerEntered(other); });
}

void GameObject::SendTriggerLeft(GameObject& other) {
  SendContact([&other](Component& component) { component.OnTriggerLeft(other); });
}

void GameObject::SendCollision(GameObject& other) {
  SendContact([&other](Component& component) { component.OnCollision(other); });
}

void GameObject::SendContact(const std::function<void(Component&)>& deliver) {
  // Switched-off components hear contacts too; a hook may remove or add components.
  auto components = components_;
  for (const auto& component : components) {
    // Checked before each delivery, so a hook that switches the object off or destroys it stops
    // the remaining ones.
    if (!live_ || destroyPending_ || !activeInHierarchy()) return;
    if (component->created_ && !component->destroyPending_) {
      deliver(*component);
    }
  }
}

void GameObject::MarkLive() {
  live_ = true;
  for (const auto& child : children_) child->MarkLive();
}

// Marks the whole subtree, so alive() turns false for descendants at the same moment as for the
// object.
void GameObject::MarkDestroyPending() {
  destroyPending_ = true;
  for (const auto& child : children_) child->MarkDestroyPending();
}

}  // namespace engine
