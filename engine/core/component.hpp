#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component_kind.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scheduler.hpp"

namespace engine {

class Engine;
class GameObject;
class Scene;

/// A piece of behaviour attached to a game object. The engine calls the hooks below; each says
/// when it runs. Hooks may create, activate and destroy objects: creation takes effect at once,
/// destruction at the end of the frame.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;

  /// Which of the engine's per-frame kinds the component is; `kOther` for the game's own.
  ComponentKind kind() const { return kind_; }
  /// Rises with every component the scene creates: orders components by creation.
  std::uint64_t creationSerial() const { return creationSerial_; }

  GameObject& gameObject() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;

  /// The component's own switch; a switched-off component gets no per-frame or enable calls.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Switched on and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// False once the component or its object has been destroyed or waits to be at the end of the
  /// frame; such a component gets no more per-frame calls, contacts or deferred work.
  bool alive() const;

  /// Runs once, when the object is first active; before the call that made or activated the
  /// object returns. Fields set on a template or in a scene are in place by then.
  virtual void OnCreated() {}
  /// Runs after OnCreated and on every later activation of the object or switch-on of the
  /// component.
  virtual void OnEnabled() {}
  /// Runs on every deactivation of the object (or a parent), switch-off, and before destruction.
  virtual void OnDisabled() {}
  /// Runs once, before the first OnUpdate; in the next frame for a component made during a frame.
  virtual void OnStart() {}
  /// Runs every frame while active and enabled.
  virtual void OnUpdate() {}
  /// Runs at the end of the frame in which the object or component was destroyed.
  virtual void OnDestroyed() {}
  /// A trigger collider was entered by, or touched, `other`. Delivered after the physics step,
  /// even while the component is switched off, as long as its object is active.
  virtual void OnTriggerEntered(GameObject& other) { (void)other; }
  /// A trigger overlap with `other` ended.
  virtual void OnTriggerLeft(GameObject& other) { (void)other; }
  /// The object's body hit the body of `other` (solid contact began).
  virtual void OnCollision(GameObject& other) { (void)other; }
  /// The application gained or lost focus; quitting counts as losing it.
  virtual void OnFocusChanged(bool focused) { (void)focused; }

  // Deferred work owned by this component.

  /// Starts a timed routine: `step` runs now, then again whenever the wait it returns is over,
  /// until it returns Wait::Done(). Stops when the object is deactivated or destroyed.
  RoutineHandle StartRoutine(RoutineStep step);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  /// Runs `action` once after `seconds` of game time, unless this component goes first or the
  /// call is cancelled by `name`.
  void Invoke(std::string name, double seconds, std::function<void()> action);
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  /// Runs `continuation` after `milliseconds` of real time, on the main thread, unless the
  /// object is gone by then.
  void WaitAsync(int milliseconds, std::function<void()> continuation);

  /// A handle to this component.
  template <class T = Component>
  Ref<T> ref() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

 protected:
  /// For the engine's own kinds of component (see ComponentKind).
  explicit Component(ComponentKind kind) : kind_(kind) {}

 private:
  friend class GameObject;
  friend class Scene;

  /// Runs OnEnabled unless it is already the last of the pair delivered.
  void DeliverEnabled();
  /// Runs OnDisabled unless OnEnabled has not been delivered since the last one.
  void DeliverDisabled();

  GameObject* object_ = nullptr;
  ComponentKind kind_ = ComponentKind::kOther;
  bool enabled_ = true;
  bool created_ = false;
  // Whether OnEnabled ran last of the pair, so that hooks which activate, deactivate or move
  // objects never cause a second OnEnabled or an unpaired OnDisabled.
  bool enabledDelivered_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool finished_ = false;  // its last hooks have run
  std::int64_t createdInFrame_ = -1;
  std::uint64_t creationSerial_ = 0;
};

}  // namespace engine
