#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.hpp"
#include "engine/core/engine_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/time.hpp"

namespace engine {

/// The engine: clocks, deferred work, random numbers, log, device, resources, the current scene
/// and the systems that take a turn in every frame. `Frame` advances one frame, so one loop
/// serves a window, a headless run and a browser's main loop.
class Engine {
 public:
  explicit Engine(Device device = Device(), std::uint32_t seed = 5489u);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Device& device() { return device_; }
  const Device& device() const { return device_; }
  /// Where the data directory's files are kept once written; the desktop's disk by default.
  Storage& storage() { return *storage_; }
  void SetStorage(std::unique_ptr<Storage> storage) { storage_ = std::move(storage); }
  Resources& resources() { return resources_; }
  const Resources& resources() const { return resources_; }
  /// The size of the window or offscreen target, set by whoever owns it.
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  /// The current scene; an empty one named "" before the first load.
  Scene& scene() { return *scene_; }
  const std::string& activeSceneName() const { return scene_->name(); }
  /// Replaces the current scene by the one registered as `name` at the end of this frame.
  /// False (and a logged error) when no such scene exists.
  bool LoadScene(const std::string& name);
  /// Replaces the current scene at once; for start-up, outside a frame. Called during a frame
  /// (or while a scene is being swapped) it waits for the end of the frame, as LoadScene does.
  bool LoadSceneNow(const std::string& name);

  /// Advances one frame of `realSeconds` real time.
  void Frame(double realSeconds);
  /// Tells every component that the application gained or lost focus.
  void NotifyFocus(bool focused);

  /// Adds a system; it takes its turn in every frame from now on.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& result = *system;
    systems_.push_back(std::move(system));
    return result;
  }
  /// The first system of type T; null when none was added.
  template <class T>
  T* GetSystem() const {
    for (const auto& system : systems_) {
      if (auto* typed = dynamic_cast<T*>(system.get())) return typed;
    }
    return nullptr;
  }

  /// Most fixed physics steps taken in one frame; a longer stall is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 100;

 private:
  void SwapScene(const std::string& name);
  void ForEachSystem(const std::function<void(EngineSystem&)>& turn);

  Time time_;
  Scheduler scheduler_;
  Random random_;
  Log log_;
  Device device_;
  Resources resources_;
  std::unique_ptr<Storage> storage_;
  Screen screen_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::string pendingScene_;
  bool scenePending_ = false;
  bool inFrame_ = false;
  bool swapping_ = false;
  double fixedAccumulator_ = 0;
};

}  // namespace engine
