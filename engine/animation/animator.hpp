#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_bindings.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/component.hpp"

namespace engine {

/// Plays an AnimatorController on its object: integer, float, bool and trigger parameters
/// drive the transitions between its states, and the current state's clip moves the object
/// and its descendants. The animation system advances every active, enabled animator after
/// the frame's updates (LateUpdate), by the frame's game time × `speed`, or by its real time
/// in `kUnscaledTime` mode.
///
/// Enabling the animator (or activating its object) starts it afresh: parameters go back to
/// their defaults and the default state plays from its start. Disabling it puts back the
/// offsets, scales and colours its clips changed.
class Animator : public Component {
 public:
  enum class UpdateMode {
    kNormal,        ///< game time: slowed by slow motion, stopped while paused
    kUnscaledTime,  ///< real time, whatever the time scale
  };

  /// The state machine; shared, so template copies can use one. Set it before the object comes
  /// alive, or the animator starts afresh at its next use.
  std::shared_ptr<const AnimatorController> controller;
  /// Multiplies the clip time of every state.
  float speed = 1;
  UpdateMode updateMode = UpdateMode::kNormal;

  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  /// Sets a trigger: it stays set until a transition that tests it is taken, which clears it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  /// Whether the trigger is set and not yet used.
  bool IsTriggerSet(const std::string& name) const { return GetBool(name); }

  /// The current state's index and name ("" without a controller).
  int currentState() const { return state_; }
  const std::string& currentStateName() const;
  bool IsInState(const std::string& name) const { return currentStateName() == name; }
  /// Seconds of clip time played in the current state (within the cycle for a looping clip).
  float stateTime() const { return time_; }

  /// Jumps to the state named `name`, from its start; unknown names are ignored.
  void Play(const std::string& name);
  /// Advances by one frame of `gameSeconds` game time and `realSeconds` real time; the
  /// animation system calls it.
  void Advance(float gameSeconds, float realSeconds);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Value {
    std::string name;
    AnimatorController::ParameterType type;
    float value;
  };

  bool Ready();
  void Restart();
  void Enter(int state);
  void Sample();
  /// Runs events and activity keys up to clip time `limit`; false when the animator stopped or
  /// changed state meanwhile.
  bool RunKeys(float limit, bool inclusive);
  bool TryTransition();
  bool Holds(const AnimatorCondition& condition) const;
  Value* Find(const std::string& name);
  const Value* Find(const std::string& name) const;
  void Set(const std::string& name, AnimatorController::ParameterType type, float value);

  const AnimatorController* bound_ = nullptr;
  std::shared_ptr<const AnimatorController> keep_;  // the controller the bindings were made for
  AnimatorBindings bindings_;
  std::vector<Value> values_;
  int state_ = -1;
  float time_ = 0;
  bool dirty_ = false;
  bool finished_ = false;
  std::uint64_t serial_ = 0;
  std::size_t nextEvent_ = 0;
  std::vector<std::size_t> nextKey_;  // per track of the current clip, for activity keys
};

}  // namespace engine
