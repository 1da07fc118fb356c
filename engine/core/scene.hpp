#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object_template.hpp"

namespace engine {

class Engine;

/// The objects of one loaded scene. The scene owns its top-level objects; it creates them,
/// copies templates into itself, finds objects by name and tag (from an index kept as objects
/// come, go and are renamed, so a search looks only at the objects of that name), and removes
/// destroyed objects at the end of the frame, never in the middle of an iteration.
class Scene {
 public:
  /// Sets values on a freshly built copy of a template before its components are created.
  using Prepare = std::function<void(GameObject&)>;

  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }

  /// An empty active object at the top level, or under `parent` (local values zero).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// A copy of `objectTemplate` at the top level or under `parent`, keeping the template's
  /// local position, rotation and scale. `prepare` runs on it before it comes alive.
  GameObject& Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent = nullptr,
                          const Prepare& prepare = {});
  /// A copy of `objectTemplate` at the top level, at a world position and rotation.
  GameObject& InstantiateAt(const ObjectTemplate& objectTemplate, Vec3 position, float rotation = 0,
                            const Prepare& prepare = {});

  /// Removes the object (and its children) at the end of the frame.
  void Destroy(GameObject& object);
  /// Removes one component at the end of the frame.
  void Destroy(Component& component);

  /// The first active object named `name`.
  GameObject* Find(const std::string& name) const;
  /// The first active object tagged `tag`.
  GameObject* FindWithTag(const std::string& tag) const;
  /// Every active object tagged `tag`, in hierarchy order.
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  /// Every active object, in hierarchy order.
  std::vector<GameObject*> ActiveObjects() const;
  /// The first component of type T on an active object.
  template <class T>
  T* FindComponent() const {
    for (const auto& root : roots_) {
      if (T* found = root->GetComponentInChildren<T>(false)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> result;
    for (const auto& root : roots_) {
      for (T* found : root->GetComponentsInChildren<T>(includeInactive)) result.push_back(found);
    }
    return result;
  }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

  /// The created, not yet destroyed components of one of the engine's kinds (a final class
  /// naming its ComponentKind), in the order they were created; active or not. Kept as
  /// components come and go, so per-frame work finds them without walking the scene. The list
  /// changes when components are created or destroyed: copy it to iterate across such calls.
  template <class T>
  class KindList {
   public:
    class Iterator {
     public:
      explicit Iterator(std::vector<Component*>::const_iterator at) : at_(at) {}
      T* operator*() const { return static_cast<T*>(*at_); }
      Iterator& operator++() {
        ++at_;
        return *this;
      }
      bool operator!=(const Iterator& other) const { return at_ != other.at_; }

     private:
      std::vector<Component*>::const_iterator at_;
    };
    explicit KindList(const std::vector<Component*>& items) : items_(items) {}
    Iterator begin() const { return Iterator(items_.begin()); }
    Iterator end() const { return Iterator(items_.end()); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::vector<T*> ToVector() const {
      std::vector<T*> result;
      result.reserve(items_.size());
      for (T* item : *this) result.push_back(item);
      return result;
    }

   private:
    const std::vector<Component*>& items_;
  };
  template <class T>
  KindList<T> ComponentsOf() const {
    static_assert(std::is_final_v<T> && T::kKind != ComponentKind::kOther);
    return KindList<T>(byKind_[std::size_t(T::kKind)]);
  }
  /// Whether `a` comes before `b` in hierarchy order (depth first, parents before children,
  /// siblings in order), as FindComponents lists them.
  static bool HierarchyBefore(const GameObject& a, const GameObject& b);

  // Engine use.

  /// Runs `build` with every object it makes held back; they come alive together afterwards,
  /// so references between them are set before any component hook runs.
  void Build(const std::function<void(Scene&)>& build);
  void RunStarts();
  void RunUpdates();
  void FlushDestroyed();
  void NotifyFocus(bool focused);
  /// Destroys every object now (the scene is being unloaded).
  void DestroyAll();
  /// Components created and not yet destroyed.
  const std::vector<Component*>& components() const { return registry_; }

 private:
  friend class GameObject;
  friend class Component;

  void AddRoot(std::shared_ptr<GameObject> object);
  using ObjectIndex = std::unordered_map<std::string, std::vector<GameObject*>>;
  void AddToIndex(ObjectIndex& index, const std::string& key, GameObject& object);
  void RemoveFromIndex(ObjectIndex& index, const std::string& key, GameObject& object);
  /// Takes a leaving subtree out of the name and tag indexes.
  void UnindexSubtree(GameObject& subtree);
  /// The first of `candidates` in hierarchy order that is active and not leaving; null if none.
  static GameObject* FirstActive(const std::vector<GameObject*>& candidates);
  std::shared_ptr<GameObject> Detach(GameObject& object);
  void Register(Component& component);
  /// Takes a destroyed component out of the registry and its kind's list.
  void Forget(Component& component);
  void Unregister(GameObject& subtree);
  /// Runs the last hooks of a leaving component and drops its deferred work.
  void Finish(Component& component);
  void BringToLife();
  bool Building() const { return building_ > 0; }
  /// Calls `visitor(object)` depth first, parents before children, until it returns false.
  template <class Visitor>
  void Visit(Visitor&& visitor, bool activeOnly) const;

  Engine& engine_;
  std::string name_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<Component*> registry_;
  std::vector<Component*> unstarted_;  // created, not yet started, in registry order
  std::array<std::vector<Component*>, kComponentKinds> byKind_;
  // The objects of the scene by name and by tag (the default tag is left out).
  ObjectIndex byName_;
  ObjectIndex byTag_;
  std::uint64_t nextSerial_ = 1;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<std::weak_ptr<Component>> pendingComponents_;
  // Top-level objects made while a template or scene is being built, not yet alive.
  std::vector<Ref<GameObject>> heldBack_;
  int building_ = 0;

  /// Rounds of teardown for objects that destroyed hooks make while the scene is unloaded.
  static constexpr int kTeardownRounds = 8;
};

}  // namespace engine
