/*
 * Runs the life of a scene's objects, from creation through starts and updates to removal. Objects
 * hang in a tree of shared pointers under roots_, while the registry, the kind lists and the name
 * and tag indexes hold bare pointers that must be cleared before an object is freed. Top-level
 * objects made during a build wait in heldBack_ until the outermost build ends and BringToLife
 * runs. RunUpdates reaches only components that have started. Destroy just marks and queues;
 * FlushDestroyed later runs the last hooks, clears the lists and releases the objects.
 */
#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

// Destroys the objects here, while the indexes and lists that their hooks and removal use still
// exist.
Scene::~Scene() {
  DestroyAll();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  GameObject& result = *object;
  AddToIndex(byName_, result.name_, result);
  if (parent) {
    object->parent_ = parent;
    object->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
    // A child follows its parent's live state even during a build; only top-level objects are held
    // back.
    if (parent->live_) result.live_ = true;
    // Made under a parent that is waiting for destruction: it leaves with it, never created.
    if (parent->destroyPending_) result.MarkDestroyPending();
  } else {
    roots_.push_back(std::move(object));
    if (Building()) {
      heldBack_.push_back(result.ref());
    } else {
      result.live_ = true;
    }
  }
  return result;
}

GameObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent,
                               const Prepare& prepare) {
  // A counter, not a flag, because a builder may instantiate other templates: only the outermost
  // call brings objects to life.
  ++building_;
  // Built at the top level first, so it is held back and no hook runs on a half-built copy, even
  // when the parent is already live.
  GameObject& object = CreateObject(objectTemplate.path(), nullptr);
  objectTemplate.Build(object);
  if (parent) {
    // A copy under a parent keeps the template's local values.
    Vec3 position = object.localPosition_;
    float rotation = object.localRotation_;
    Vec3 scale = object.localScale_;
    object.SetParent(parent, false);
    object.localPosition_ = position;
    object.localRotation_ = rotation;
    object.localScale_ = scale;
  }
  if (prepare) prepare(object);
  --building_;
  if (!Building()) BringToLife();
  return object;
}

GameObject& Scene::InstantiateAt(const ObjectTemplate& objectTemplate, Vec3 position,
                                 float rotation, const Prepare& prepare) {
  // The placement runs as part of the prepare step, so it is set before the copy comes alive, and
  // the caller's own prepare comes after it and can override it.
  return Instantiate(objectTemplate, nullptr, [&](GameObject& object) {
    object.SetPosition(position);
    object.SetRotation(rotation);
    if (prepare) prepare(object);
  });
}

void Scene::Destroy(GameObject& object) {
  // The flag keeps an object from being queued twice, however often it is destroyed in a frame.
  if (object.destroyPending_) return;
  object.MarkDestroyPending();
  pendingObjects_.push_back(object.ref());
}

void Scene::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  // A weak pointer, since the component may be freed along with its object before its own entry is
  // reached.
  pendingComponents_.push_back(component.weak_from_this());
}

template <class Visitor>
void Scene::Visit(Visitor&& visitor, bool activeOnly) const {
  // Depth first, parents before children; the visitor returns false to stop.
  std::vector<GameObject*> stack;
  // Pushed in reverse so that the first sibling is popped first. With roots A and B and a child C
  // under A, the visit order is A, C, B.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    if (object->destroyPending_) continue;
    // Checking the object's own switch is enough: the children of a skipped object are never
    // pushed, so an inactive ancestor hides its whole subtree.
    if (activeOnly && !object->activeSelf_) continue;
    if (!visitor(*object)) return;
    for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) {
      stack.push_back(it->get());
    }
  }
}

void Scene::AddToIndex(ObjectIndex& index, const std::string& key, GameObject& object) {
  // The default tag is not indexed, so FindWithTag has to walk the scene for it.
  if (&index == &byTag_ && key == "Untagged") return;
  index[key].push_back(&object);
}

void Scene::RemoveFromIndex(ObjectIndex& index, const std::string& key, GameObject& object) {
  auto found = index.find(key);
  if (found == index.end()) return;
  std::erase(found->second, &object);
  // Dropping empty lists keeps names that are no longer used from piling up in the index.
  if (found->second.empty()) index.erase(found);
}

void Scene::UnindexSubtree(GameObject& subtree) {
  RemoveFromIndex(byName_, subtree.name_, subtree);
  RemoveFromIndex(byTag_, subtree.tag_, subtree);
  for (const auto& child : subtree.children_) UnindexSubtree(*child);
}

// Index lists are in the order objects were added, not in hierarchy order, so each usable
// candidate is compared with the best so far.
GameObject* Scene::FirstActive(const std::vector<GameObject*>& candidates) {
  // Where an ancestor is switched off or the object is leaving, so is it.
  GameObject* first = nullptr;
  for (GameObject* object : candidates) {
    if (object->destroyPending_ || !object->activeInHierarchy_) continue;
    if (!first || HierarchyBefore(*object, *first)) first = object;
  }
  return first;
}

GameObject* Scene::Find(const std::string& name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : FirstActive(found->second);
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  if (tag != "Untagged") {
    auto found = byTag_.find(tag);
    return found == byTag_.end() ? nullptr : FirstActive(found->second);
  }
  GameObject* found = nullptr;
  Visit(
      [&](GameObject& object) {
        if (object.tag_ != tag) return true;
        found = &object;
        return false;
      },
      true);
  return found;
}

// Walks the tree instead of using the tag index, which gives hierarchy order without sorting.
std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> found;
  Visit(
      [&](GameObject& object) {
        if (object.tag_ == tag) found.push_back(&object);
        return true;
      },
      true);
  return found;
}

std::vector<GameObject*> Scene::ActiveObjects() const {
  std::vector<GameObject*> found;
  Visit(
      [&](GameObject& object) {
        found.push_back(&object);
        return true;
      },
      true);
  return found;
}

void Scene::Build(const std::function<void(Scene&)>& build) {
  ++building_;
  build(*this);
  --building_;
  if (!Building()) BringToLife();
}

void Scene::BringToLife() {
  // Top-level objects made while building, in the order they were made, with everything built
  // under them. One moved under a parent that is still held back comes alive with that parent.
  std::vector<Ref<GameObject>> held;
  // The list is emptied before any hook runs: a hook that instantiates a template fills a new list
  // and brings it to life in a nested call, without disturbing this loop.
  held.swap(heldBack_);
  for (const auto& handle : held) {
    GameObject* object = handle.Get();
    // The object may be gone by now, or already live through an earlier entry.
    if (!object || object->live_) continue;
    if (object->parent_ && !object->parent_->live_) continue;
    object->MarkLive();
    if (!object->destroyPending_ && object->activeInHierarchy()) object->NotifyActivated();
  }
}

void Scene::RunStarts() {
  // Only the components that have not started yet, in the order they were created; those made
  // during a start hook start in the next frame.
  std::int64_t frame = engine_.time().frameCount;
  // Goes by index because a start hook may create components, which can grow and reallocate the
  // list.
  for (std::size_t i = 0; i < unstarted_.size(); ++i) {
    Component* component = unstarted_[i];
    // An inactive or disabled component is passed over but stays in the list, so it can start in a
    // later frame.
    if (component->started_ || component->createdInFrame_ >= frame) continue;
    if (!component->isActiveAndEnabled() || !component->alive()) continue;
    component->started_ = true;
    component->OnStart();
  }
  std::erase_if(unstarted_, [](const Component* component) { return component->started_; });
}

void Scene::RunUpdates() {
  // Components made during the updates start in the next frame; none leaves the registry
  // before the end of the frame.
  std::size_t count = registry_.size();
  // The count is taken before the loop, so components added by updates are left out; the second
  // bound keeps the index valid if the list shrinks.
  for (std::size_t i = 0; i < count && i < registry_.size(); ++i) {
    Component* component = registry_[i];
    if (component->started_ && component->isActiveAndEnabled() && component->alive()) {
      component->OnUpdate();
    }
  }
}

void Scene::Register(Component& component) {
  component.creationSerial_ = nextSerial_++;
  registry_.push_back(&component);
  if (!component.started_) unstarted_.push_back(&component);
  // Components of kind kOther have no kind list, so Register, Forget and Unregister leave them out
  // of byKind_.
  if (component.kind() != ComponentKind::kOther) {
    byKind_[std::size_t(component.kind())].push_back(&component);
  }
}

void Scene::Forget(Component& component) {
  std::erase(registry_, &component);
  std::erase(unstarted_, &component);
  if (component.kind() != ComponentKind::kOther) {
    std::erase(byKind_[std::size_t(component.kind())], &component);
  }
}

bool Scene::HierarchyBefore(const GameObject& a, const GameObject& b) {
  // The sibling indices from the top level down, compared where the two paths part; a parent
  // comes before its children.
  if (&a == &b) return false;
  auto depth = [](const GameObject* object) {
    int levels = 0;
    for (; object->parent_; object = object->parent_) ++levels;
    return levels;
  };
  const GameObject* x = &a;
  const GameObject* y = &b;
  int dx = depth(x), dy = depth(y);
  for (; dx > dy; --dx) {
    // Lifts the deeper object to the other's level. Meeting the other object on the way means that
    // one is an ancestor, which comes first.
    x = x->parent_;
    if (x == y) return false;
  }
  for (; dy > dx; --dy) {
    y = y->parent_;
    if (y == x) return true;
  }
  // Climbs both sides until they are siblings; two roots share a null parent. For a child of root
  // 0 against root 1, the child is lifted to root 0, and 0 < 1 puts it first.
  while (x->parent_ != y->parent_) {
    x = x->parent_;
    y = y->parent_;
  }
  return x->GetSiblingIndex() < y->GetSiblingIndex();
}

void Scene::Unregister(GameObject& subtree) {
  std::vector<const Component*> leaving;
  std::function<void(GameObject&)> collect = [&](GameObject& object) {
    for (const auto& component : object.components_) leaving.push_back(component.get());
    for (const auto& child : object.children_) collect(*child);
  };
  collect(subtree);
  // Sorted so that each list is cleared in one pass with binary searches, instead of one full scan
  // per component as in Forget.
  std::sort(leaving.begin(), leaving.end());
  auto isLeaving = [&](Component* component) {
    return std::binary_search(leaving.begin(), leaving.end(), component);
  };
  std::erase_if(registry_, isLeaving);
  std::erase_if(unstarted_, isLeaving);
  for (auto& list : byKind_) std::erase_if(list, isLeaving);
}

void Scene::Finish(Component& component) {
  // Reached once through its object and again through its own entry, it finishes once.
  if (component.finished_) return;
  component.finished_ = true;
  // A component that was never created gets no last hooks, but its scheduled work is still
  // dropped.
  if (component.created_) {
    component.DeliverDisabled();
    component.OnDestroyed();
  }
  // Comes after the hooks, so work they schedule for this component is cancelled too.
  engine_.scheduler().CancelAll(component);
}

void Scene::FlushDestroyed() {
  // Destroy hooks may destroy more; go on until nothing is waiting.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // The queue is moved out first: a hook that destroys more adds to the emptied member, and the
    // outer loop picks that up in its next round.
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& weak : components) {
      auto component = weak.lock();
      if (!component) continue;
      Finish(*component);
      Forget(*component);
      std::erase(component->object_->components_, component);
    }

    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& handle : objects) {
      GameObject* object = handle.Get();
      // Null when an ancestor handled earlier in this batch already took the object with it.
      if (!object) continue;
      // Hooks see the whole subtree in place; copies keep the walk safe while they run.
      std::function<void(GameObject&)> finish = [&](GameObject& at) {
        auto components = at.components_;
        for (const auto& component : components) Finish(*component);
        auto children = at.children_;
        for (const auto& child : children) finish(*child);
      };
      finish(*object);
      // The bare pointers must leave the registry and indexes before the object is released below,
      // or later lookups would reach freed memory.
      Unregister(*object);
      UnindexSubtree(*object);
      std::shared_ptr<GameObject> released = Detach(*object);
    }
  }
}

void Scene::NotifyFocus(bool focused) {
  // Works on a copy, because a focus hook may create components and so change the registry.
  auto registry = registry_;
  for (Component* component : registry) {
    if (component->alive()) component->OnFocusChanged(focused);
  }
}

void Scene::DestroyAll() {
  // Destroyed hooks may make new objects; they go too, within a few rounds.
  for (int round = 0; round < kTeardownRounds && !roots_.empty(); ++round) {
    // A copy, because flushing takes objects out of roots_. The round limit stops a hook that
    // makes a new object each time from keeping this loop going.
    auto roots = roots_;
    for (const auto& root : roots) Destroy(*root);
    FlushDestroyed();
  }
}

void Scene::AddRoot(std::shared_ptr<GameObject> object) {
  roots_.push_back(std::move(object));
}

// Hands ownership to the caller; if the caller drops the result, the object can be freed. Gives
// null when the object is not in its expected list.
std::shared_ptr<GameObject> Scene::Detach(GameObject& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  auto it =
      std::find_if(siblings.begin(), siblings.end(),
                   [&](const std::shared_ptr<GameObject>& at) { return at.get() == &object; });
  if (it == siblings.end()) return nullptr;
  // Taken out before the erase, so the object stays alive while its parent and active state are
  // updated below.
  std::shared_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  object.parent_ = nullptr;
  object.RefreshActiveInHierarchy();
  return self;
}

}  // namespace engine
