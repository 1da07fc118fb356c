#pragma once

namespace engine {

class Engine;
class Scene;

/// A part of the engine that takes a turn in every frame: physics, input, animation, rendering,
/// sound. Systems are added to the engine once and live as long as it does.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Runs at the start of every frame, before any physics or component work (input polling).
  virtual void BeginFrame(Engine& engine) { (void)engine; }
  /// Runs once per fixed step of `seconds` game time (physics); contacts are delivered here,
  /// after the step.
  virtual void FixedStep(Engine& engine, float seconds) {
    (void)engine;
    (void)seconds;
  }
  /// Runs after the components' updates and the deferred work of the frame (animation).
  virtual void LateUpdate(Engine& engine) { (void)engine; }
  /// Runs last in the frame, before end-of-frame work (drawing).
  virtual void Render(Engine& engine) { (void)engine; }
  /// Runs when a scene is about to be unloaded, before its objects are destroyed.
  virtual void SceneUnloading(Engine& engine, Scene& scene) {
    (void)engine;
    (void)scene;
  }
};

}  // namespace engine
