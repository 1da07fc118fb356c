/*
 * Collects the states, transitions and parameters that describe a state machine; nothing here
 * plays it. States are known by their index in order of adding, and since none is removed or
 * reordered here, an index from AddState stays good for use in transitions. The typed parameter
 * functions all go through AddParameter, which keeps every default as a float.
 */
#include "engine/animation/animator_controller.hpp"

#include <algorithm>

namespace engine {

int AnimatorController::AddState(std::string name, AnimationClip clip, float speed,
                                 std::string speedParameter) {
  states_.push_back({std::move(name), std::move(clip), speed, std::move(speedParameter)});
  return int(states_.size()) - 1;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  // A transition with nothing to wait for would restart its state every update.
  if (transition.conditions.empty()) transition.hasExitTime = true;
  transitions_.push_back(std::move(transition));
  return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string name, ParameterType type,
                                                     float defaultValue) {
  // Adding a name again replaces its type and default in place, so parameter names stay unique and
  // keep their position.
  auto it = std::find_if(parameters_.begin(), parameters_.end(),
                         [&](const Parameter& parameter) { return parameter.name == name; });
  if (it != parameters_.end()) {
    *it = {std::move(name), type, defaultValue};
  } else {
    parameters_.push_back({std::move(name), type, defaultValue});
  }
  return *this;
}

AnimatorController& AnimatorController::AddInteger(std::string name, int defaultValue) {
  return AddParameter(std::move(name), ParameterType::kInteger, float(defaultValue));
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  return AddParameter(std::move(name), ParameterType::kFloat, defaultValue);
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  // Booleans are stored as 1 or 0.
  return AddParameter(std::move(name), ParameterType::kBool, defaultValue ? 1.0f : 0.0f);
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter(std::move(name), ParameterType::kTrigger, 0);
}

// Searches in order of adding; AddState accepts repeated names, so the first match wins.
int AnimatorController::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return int(i);
  }
  return -1;
}

}  // namespace engine
