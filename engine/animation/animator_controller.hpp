#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.hpp"

namespace engine {

/// A test on an animator parameter that lets a transition happen.
struct AnimatorCondition {
  enum class Mode { kEquals, kNotEquals, kGreater, kLess, kTrigger, kTrue, kFalse };
  Mode mode = Mode::kTrigger;
  std::string parameter;
  float threshold = 0;

  /// An integer parameter equals `value`.
  static AnimatorCondition Equals(std::string parameter, int value) {
    return {Mode::kEquals, std::move(parameter), float(value)};
  }
  static AnimatorCondition NotEquals(std::string parameter, int value) {
    return {Mode::kNotEquals, std::move(parameter), float(value)};
  }
  /// A float or integer parameter is above `value`.
  static AnimatorCondition Greater(std::string parameter, float value) {
    return {Mode::kGreater, std::move(parameter), value};
  }
  static AnimatorCondition Less(std::string parameter, float value) {
    return {Mode::kLess, std::move(parameter), value};
  }
  /// A trigger is set; the transition consumes it.
  static AnimatorCondition Trigger(std::string parameter) {
    return {Mode::kTrigger, std::move(parameter), 0};
  }
  static AnimatorCondition True(std::string parameter) {
    return {Mode::kTrue, std::move(parameter), 0};
  }
  static AnimatorCondition False(std::string parameter) {
    return {Mode::kFalse, std::move(parameter), 0};
  }
};

/// A move from one state to another, taken at once (no blending) when every condition holds
/// and, with `hasExitTime`, the state has played `exitTime` of its clip (1: to its end).
struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// Fraction of the source state's clip length.
  float exitTime = 1;
  /// For a transition from any state: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;
};

/// One state: a clip played at `speed`, further multiplied by the float parameter named
/// `speedParameter` when one is named.
struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
  std::string speedParameter;
};

/// A state machine of clips, shared by every animator that plays it (a template's copies
/// included). Transitions from any state are tried first, then those of the current state, in
/// the order added; one transition is taken per animator update at most.
class AnimatorController {
 public:
  enum class ParameterType { kInteger, kFloat, kBool, kTrigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::kInteger;
    float defaultValue = 0;
  };

  /// Adds a state and returns its index; the first state added is the default.
  int AddState(std::string name, AnimationClip clip = {}, float speed = 1,
               std::string speedParameter = {});
  AnimatorController& AddTransition(AnimatorTransition transition);
  AnimatorController& AddInteger(std::string name, int defaultValue = 0);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);

  /// The state entered when the animator is enabled.
  int defaultState = 0;

  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  /// The index of the state named `name`; -1 when there is none.
  int FindState(const std::string& name) const;

 private:
  AnimatorController& AddParameter(std::string name, ParameterType type, float defaultValue);

  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
