#pragma once

#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Animator;

/// Advances every active, enabled animator once per frame, after the components' updates and
/// the frame's deferred work (LateUpdate), in the order they were enabled. Animators sign
/// themselves in when enabled; add the system before the first scene loads.
class AnimationSystem : public EngineSystem {
 public:
  void Register(Animator& animator);
  void Unregister(Animator& animator);
  /// Animators signed in (for tests).
  std::size_t count() const { return animators_.size(); }

  void LateUpdate(Engine& engine) override;

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animator>> walked_;
};

}  // namespace engine
