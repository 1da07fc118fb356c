#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Engine;
class Scene;

/// An object of a scene: a name, a tag, an active flag, a place in the hierarchy, a transform
/// (position, rotation about the screen normal, scale) and components. Objects are owned by
/// their scene (roots) or their parent (children); keep a `Ref` to one, not a pointer.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every parent active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object; components hear of it at once.
  void SetActive(bool active);
  /// False once the object has been destroyed or is waiting to be at the end of the frame.
  bool alive() const { return !destroyPending_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  GameObject* child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  /// The first direct child named `name`, active or not.
  GameObject* FindChild(const std::string& name) const;
  /// The first descendant (depth first) named `name`, active or not.
  GameObject* FindDescendant(const std::string& name) const;
  /// Moves the object under `parent` (null: the scene's top level). With `keepWorld` the world
  /// position, rotation and scale stay as they are; otherwise the local values stay.
  void SetParent(GameObject* parent, bool keepWorld = true);
  bool IsChildOf(const GameObject& ancestor) const;
  /// The object's place among its siblings (the scene's top level for a root), 0 first.
  std::size_t GetSiblingIndex() const;
  /// Moves the object to place `index` among its siblings (past the end: last). Later siblings
  /// draw on top in the user interface.
  void SetSiblingIndex(std::size_t index);

  // Transform. Rotation is in degrees about the axis normal to the screen, counter-clockwise.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position) { localPosition_ = position; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; }
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  /// The world scale, ignoring the skew that rotated parents with uneven scale would add.
  Vec3 lossyScale() const;
  /// The object's own x axis (right) and y axis (up) in the world.
  Vec2 right() const;
  Vec2 up() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  /// Adds a component. On an active object its OnCreated and OnEnabled run before this returns,
  /// unless the object is still being built from a template or scene.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(component);
    return result;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (component->destroyPending_) continue;
      if (T* typed = As<T>(component.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components_) {
      if (component->destroyPending_) continue;
      if (T* typed = As<T>(component.get())) result.push_back(typed);
    }
    return result;
  }
  /// `component` as a T, or null. The engine's own kinds (final classes that name their
  /// ComponentKind) are told by their kind, everything else by `dynamic_cast`.
  template <class T>
  static T* As(Component* component) {
    if constexpr (requires { T::kKind; }) {
      static_assert(std::is_final_v<T>, "a kind names exactly one class");
      return component->kind() == T::kKind ? static_cast<T*>(component) : nullptr;
    } else {
      return dynamic_cast<T*>(component);
    }
  }
  /// The first component of type T on this object or a descendant (depth first).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    CollectInChildren<T>(includeInactive, result);
    return result;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->parent_) {
      if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  /// Contacts, for the physics system: each runs the hook on every created component of the
  /// object, switched on or off, while the object is active and not waiting for destruction.
  void SendTriggerEntered(GameObject& other);
  void SendTriggerLeft(GameObject& other);
  void SendCollision(GameObject& other);

  Ref<GameObject> ref() { return Ref<GameObject>(weak_from_this()); }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;

 private:
  friend class Scene;
  friend class Component;

  template <class T>
  void CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* own : GetComponents<T>()) out.push_back(own);
    for (const auto& child : children_) child->CollectInChildren<T>(includeInactive, out);
  }

  void Attach(std::shared_ptr<Component> component);
  void SendContact(const std::function<void(Component&)>& deliver);
  /// Runs created and enabled hooks on this subtree after it became active in the hierarchy.
  void NotifyActivated();
  /// Runs disabled hooks and stops routines on this subtree after it became inactive.
  void NotifyDeactivated();
  void MarkLive();
  void MarkDestroyPending();
  /// Works out the kept active-in-hierarchy flag of this object and its subtree again, after its
  /// own flag or its parent changed.
  void RefreshActiveInHierarchy();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // kept up to date by SetActive, SetParent and the scene
  bool live_ = false;              // false while a template or scene is still building it
  bool destroyPending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
