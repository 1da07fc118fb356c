/*
 * Runs the state machine frame by frame. Advance turns frame time into clip time, writes the pose
 * through the bindings, runs the activity keys and events that came due, and then takes at most
 * one transition. Setters only store parameter values, which the transition test reads at the end
 * of an Advance. Clip actions may call back into the animator, so `serial_` counts state entries
 * and lets the running update notice that its state is gone.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.hpp"
#include "engine/core/engine.hpp"

namespace engine {

namespace {

/// Most times a looping clip is allowed to wrap in one update; a longer stall skips ahead.
constexpr int kMaxWrapsPerUpdate = 64;

}  // namespace

using ParameterType = AnimatorController::ParameterType;

// Restart samples at once, so the first pose is in place before the animation system's next pass.
// Without a usable controller nothing starts here; Ready does it later.
void Animator::OnEnabled() {
  if (AnimationSystem* system = engine().GetSystem<AnimationSystem>()) system->Register(*this);
  if (controller && !controller->states().empty()) Restart();
}

void Animator::OnDisabled() {
  bindings_.Restore();
  if (AnimationSystem* system = engine().GetSystem<AnimationSystem>()) system->Unregister(*this);
}

// Comparing addresses is enough to detect a new controller: `keep_` holds the bound one alive, so
// its address cannot be reused by another.
bool Animator::Ready() {
  if (!controller || controller->states().empty()) return false;
  if (controller.get() != bound_) Restart();
  return true;
}

// Callers make sure that there is at least one state, which the clamp needs: with 3 states a
// default of 7 becomes 2. Values set earlier are dropped. Binding comes before the first Sample,
// which writes through it.
void Animator::Restart() {
  keep_ = controller;
  bound_ = controller.get();
  values_.clear();
  for (const auto& parameter : keep_->parameters()) {
    values_.push_back({parameter.name, parameter.type, parameter.defaultValue});
  }
  bindings_.Bind(gameObject(), *keep_);
  int count = int(keep_->states().size());
  Enter(std::clamp(keep_->defaultState, 0, count - 1));
  Sample();
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  finished_ = false;
  dirty_ = true;
  // Counted even when the same state is entered again, which a comparison of state indices would
  // miss.
  ++serial_;
  nextEvent_ = 0;
  nextKey_.assign(keep_->states()[std::size_t(state)].clip.tracks().size(), 0);
}

// Past its end a clip is sampled at its length. A clip that does not loop is then marked finished,
// and Advance stops writing its pose, so other code can change those values again.
void Animator::Sample() {
  const AnimationClip& clip = keep_->states()[std::size_t(state_)].clip;
  float length = clip.length();
  bindings_.Apply(state_, clip, std::min(time_, length));
  dirty_ = false;
  if (!clip.loop && time_ >= length) finished_ = true;
}

void Animator::Advance(float gameSeconds, float realSeconds) {
  if (!Ready()) return;
  const AnimatorState& state = keep_->states()[std::size_t(state_)];
  // Real time is capped so that a long stall does not skip through the animation.
  float seconds = updateMode == UpdateMode::kUnscaledTime
                      ? std::min(realSeconds, Time::kMaximumDeltaTime)
                      : gameSeconds;
  seconds *= speed * state.speed;
  if (!state.speedParameter.empty()) seconds *= GetFloat(state.speedParameter);
  if (!(seconds > 0)) seconds = 0;  // no playing backwards; NaN stops

  // With no time to play, as in a pause, the pose is left alone, but transitions below are still
  // tested, so a trigger works while paused.
  if (seconds > 0 || dirty_) {
    const AnimationClip& clip = state.clip;
    float length = clip.length();
    time_ += seconds;
    if (clip.loop && length > 0) {
      // Each wrap first runs what is left of the cycle. With length 1 and time 1.2, the keys and
      // events before 1 run, the cursors go back to the start, and the call below runs those up to
      // 0.2.
      for (int wraps = 0; time_ >= length; ++wraps) {
        if (wraps >= kMaxWrapsPerUpdate) {
          // From time 70.5 and length 1, 64 cycles are played, 6.5 s remain and 0.5 is kept; the
          // events of the 6 skipped cycles do not run.
          time_ = std::fmod(time_, length);
          break;
        }
        if (!RunKeys(length, false)) return;
        time_ -= length;
        nextEvent_ = 0;
        std::fill(nextKey_.begin(), nextKey_.end(), 0);
      }
    }
    if (!finished_ || dirty_) Sample();
    // Runs after Sample, so actions see this frame's pose. On false, leave at once: `clip` points
    // into a controller that an action may have replaced.
    if (!RunKeys(time_, true)) return;
    if (!clip.loop) time_ = std::min(time_, length);
  }
  TryTransition();
}

// Handles all due activity keys before any event, even an event with an earlier time. Each walk
// stops at the first entry not yet due, so keys and events must be in time order.
bool Animator::RunKeys(float limit, bool inclusive) {
  std::shared_ptr<const AnimatorController> hold = keep_;  // an event may replace the controller
  const AnimationClip& clip = hold->states()[std::size_t(state_)].clip;
  std::uint64_t serial = serial_;
  auto due = [&](float time) { return inclusive ? time <= limit : time < limit; };
  auto stillHere = [&] { return serial == serial_ && isActiveAndEnabled(); };

  const auto& tracks = clip.tracks();
  for (std::size_t i = 0; i < tracks.size() && i < nextKey_.size(); ++i) {
    if (tracks[i].property != AnimationClip::Property::kActive) continue;
    const auto& keys = tracks[i].keys;
    while (nextKey_[i] < keys.size() && due(keys[nextKey_[i]].time)) {
      bool active = keys[nextKey_[i]].value[0] > 0.5f;
      ++nextKey_[i];
      bindings_.SetActive(state_, i, active);
      if (!stillHere()) return false;
    }
  }
  const auto& events = clip.events();
  while (nextEvent_ < events.size() && due(events[nextEvent_].time)) {
    // The cursor moves before the action runs. If the action enters another state, Enter resets
    // the cursor to 0, and a later increment would skip that state's first event.
    const AnimationClip::Event& event = events[nextEvent_++];
    if (event.action) event.action(*this);
    if (!stillHere()) return false;
  }
  return true;
}

// The first transition that passes wins, in the controller's order. A clip that does not loop
// stops at a normalized time of 1 and a looping one stays below 1, so a larger exit time is not
// reached. A clip of length 0 counts as complete.
bool Animator::TryTransition() {
  const auto& states = keep_->states();
  float length = states[std::size_t(state_)].clip.length();
  float normalized = length > 0 ? time_ / length : 1.0f;
  // Transitions from any state first, then the current state's own.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& transition : keep_->transitions()) {
      bool fromAny = transition.from == AnimatorTransition::kAnyState;
      if (pass == 0 ? !fromAny : transition.from != state_) continue;
      if (transition.to < 0 || std::size_t(transition.to) >= states.size()) continue;
      if (fromAny && !transition.canTransitionToSelf && transition.to == state_) continue;
      if (transition.hasExitTime && normalized < transition.exitTime) continue;
      bool holds = std::all_of(transition.conditions.begin(), transition.conditions.end(),
                               [&](const AnimatorCondition& c) { return Holds(c); });
      // An empty condition list holds. Only the triggers of the transition taken are cleared;
      // others stay set for a later update.
      if (!holds) continue;
      for (const AnimatorCondition& condition : transition.conditions) {
        if (condition.mode == AnimatorCondition::Mode::kTrigger) ResetTrigger(condition.parameter);
      }
      Enter(transition.to);
      Sample();
      return true;
    }
  }
  return false;
}

// An unknown parameter fails every mode, including kFalse and kNotEquals. Equality compares
// rounded values, so 0.6 equals 1.
bool Animator::Holds(const AnimatorCondition& condition) const {
  const Value* value = Find(condition.parameter);
  if (!value) return false;
  switch (condition.mode) {
    case AnimatorCondition::Mode::kEquals:
      return std::lround(value->value) == std::lround(condition.threshold);
    case AnimatorCondition::Mode::kNotEquals:
      return std::lround(value->value) != std::lround(condition.threshold);
    case AnimatorCondition::Mode::kGreater:
      return value->value > condition.threshold;
    case AnimatorCondition::Mode::kLess:
      return value->value < condition.threshold;
    case AnimatorCondition::Mode::kTrigger:
    case AnimatorCondition::Mode::kTrue:
      return value->value != 0;
    case AnimatorCondition::Mode::kFalse:
      return value->value == 0;
  }
  return false;
}

// The pointer is valid only until `values_` grows or Restart refills it.
Animator::Value* Animator::Find(const std::string& name) {
  auto it = std::find_if(values_.begin(), values_.end(),
                         [&](const Value& value) { return value.name == name; });
  return it == values_.end() ? nullptr : &*it;
}

const Animator::Value* Animator::Find(const std::string& name) const {
  return const_cast<Animator*>(this)->Find(name);
}

// Ready comes first, because a pending Restart would wipe a value stored before it. An undeclared
// name is added and lasts until the next Restart; a known one keeps its declared type.
void Animator::Set(const std::string& name, ParameterType type, float value) {
  Ready();
  if (Value* found = Find(name)) {
    found->value = value;
  } else {
    values_.push_back({name, type, value});
  }
}

void Animator::SetInteger(const std::string& name, int value) {
  Set(name, ParameterType::kInteger, float(value));
}

void Animator::SetFloat(const std::string& name, float value) {
  Set(name, ParameterType::kFloat, value);
}

void Animator::SetBool(const std::string& name, bool value) {
  Set(name, ParameterType::kBool, value ? 1.0f : 0.0f);
}

void Animator::SetTrigger(const std::string& name) {
  Set(name, ParameterType::kTrigger, 1);
}

void Animator::ResetTrigger(const std::string& name) {
  Set(name, ParameterType::kTrigger, 0);
}

int Animator::GetInteger(const std::string& name) const {
  return int(std::lround(GetFloat(name)));
}

float Animator::GetFloat(const std::string& name) const {
  if (const Value* value = Find(name)) return value->value;
  // Not started yet: the controller's default.
  if (controller && controller.get() != bound_) {
    for (const auto& parameter : controller->parameters()) {
      if (parameter.name == name) return parameter.defaultValue;
    }
  }
  return 0;
}

bool Animator::GetBool(const std::string& name) const {
  return GetFloat(name) != 0;
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  if (!keep_ || state_ < 0 || std::size_t(state_) >= keep_->states().size()) return kNone;
  return keep_->states()[std::size_t(state_)].name;
}

// Takes effect immediately, without testing conditions or clearing triggers. Called from a clip
// event, it makes RunKeys stop the update in progress.
void Animator::Play(const std::string& name) {
  if (!Ready()) return;
  int state = keep_->FindState(name);
  if (state < 0) return;
  Enter(state);
  Sample();
}

}  // namespace engine
