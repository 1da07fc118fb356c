#include "engine/animation/animation_system.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/core/engine.hpp"

namespace engine {

void AnimationSystem::Register(Animator& animator) {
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
  auto animators = animators_;  // an animation may switch animators on or off
  for (const auto& handle : animators) {
    Animator* animator = handle.Get();
    if (animator && animator->isActiveAndEnabled()) {
      animator->Advance(time.deltaTime, time.unscaledDeltaTime);
    }
  }
  std::erase_if(animators_, [](const Ref<Animator>& known) { return !known; });
}

}  // namespace engine
