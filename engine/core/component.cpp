/*
 * Turns a component's switch into paired enable and disable hooks, and hands its routines, invokes
 * and waits to the engine's scheduler. The engine is reached through the owning object's scene, so
 * those calls need object_ to be set.
 */
#include "engine/core/component.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

Scene& Component::scene() const {
  return object_->scene();
}

Engine& Component::engine() const {
  return object_->scene().engine();
}

// Before created_ is set, only the flag changes and no hook runs. Switching off needs no check of
// the object, since DeliverDisabled drops an unpaired call; switching on needs it alive, live and
// active in the hierarchy.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!created_) return;
  if (!enabled) {
    DeliverDisabled();
  } else if (alive() && object_->live_ && object_->activeInHierarchy()) {
    DeliverEnabled();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && object_->activeInHierarchy();
}

bool Component::alive() const {
  return !destroyPending_ && object_ && object_->alive();
}

void Component::DeliverEnabled() {
  if (enabledDelivered_) return;
  // Set before the hook runs, so a SetEnabled(false) made inside OnEnabled finds the pair open and
  // delivers OnDisabled.
  enabledDelivered_ = true;
  OnEnabled();
}

void Component::DeliverDisabled() {
  if (!enabledDelivered_) return;
  enabledDelivered_ = false;
  OnDisabled();
}

RoutineHandle Component::StartRoutine(RoutineStep step) {
  return engine().scheduler().StartRoutine(*this, std::move(step));
}

void Component::StopRoutine(RoutineHandle handle) {
  engine().scheduler().StopRoutine(handle);
}

void Component::StopAllRoutines() {
  engine().scheduler().StopRoutines(*this);
}

void Component::Invoke(std::string name, double seconds, std::function<void()> action) {
  engine().scheduler().Invoke(*this, std::move(name), seconds, std::move(action));
}

void Component::CancelInvoke(const std::string& name) {
  engine().scheduler().CancelInvoke(*this, name);
}

bool Component::IsInvoking(const std::string& name) const {
  return object_->scene().engine().scheduler().IsInvoking(*this, name);
}

void Component::WaitAsync(int milliseconds, std::function<void()> continuation) {
  engine().scheduler().WaitAsync(*this, milliseconds, std::move(continuation));
}

}  // namespace engine
