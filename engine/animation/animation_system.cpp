#include "engine/animation/animation_system.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"

namespace engine {

void AnimationSystem::Register(Animator& animator) {
  // A second entry would advance the animator twice per frame.
  for (const auto& known : animators_) {
    if (known.Is(&animator)) return;
  }
  animators_.push_back(animator.ref<Animator>());
}

void AnimationSystem::Unregister(Animator& animator) {
  std::erase_if(animators_, [&](const Ref<Animator>& known) { return known.Is(&animator); });
}

void AnimationSystem::LateUpdate(Engine& engine) {
  const Time& time = engine.time();
  // An animation may switch animators on or off: a copy is walked, kept between frames so that
  // it allocates once.
  std::vector<Ref<Animator>> animators;
  animators.swap(walked_);
  animators.assign(animators_.begin(), animators_.end());
  for (const auto& handle : animators) {
    Animator* animator = handle.Get();
    if (animator && animator->isActiveAndEnabled()) {
      animator->Advance(time.deltaTime, time.unscaledDeltaTime);
    }
  }
  std::erase_if(animators_, [](const Ref<Animator>& known) { return !known; });
  animators.clear();
  walked_.swap(animators);
}

}  // namespace engine
