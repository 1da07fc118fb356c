#include "engine/core/engine.hpp"

#include <algorithm>

#include "engine/core/disk_storage.hpp"

namespace engine {

Engine::Engine(Device device, std::uint32_t seed)
    : scheduler_(time_),
      random_(seed),
      device_(std::move(device)),
      storage_(std::make_unique<DiskStorage>()),
      scene_(std::make_unique<Scene>(*this, "")) {}

Engine::~Engine() {
  // Objects go before the systems and the scheduler they talk to; their last hooks still find
  // the scene in place.
  scene_->DestroyAll();
  scene_.reset();
  systems_.clear();
}

bool Engine::LoadScene(const std::string& name) {
  if (!resources_.FindScene(name)) {
    log_.Error("Scene not found: " + name);
    return false;
  }
  pendingScene_ = name;
  scenePending_ = true;
  return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
  // Inside a frame the objects being iterated must not vanish: wait for the end of the frame.
  if (inFrame_ || swapping_) return LoadScene(name);
  if (!resources_.FindScene(name)) {
    log_.Error("Scene not found: " + name);
    return false;
  }
  SwapScene(name);
  return true;
}

void Engine::SwapScene(const std::string& name) {
  swapping_ = true;
  ForEachSystem([this](EngineSystem& system) { system.SceneUnloading(*this, *scene_); });
  scene_->DestroyAll();
  scene_ = std::make_unique<Scene>(*this, name);
  screen_.idleFrameRate = 0;
  const Resources::SceneBuilder* build = resources_.FindScene(name);
  scene_->Build(*build);
  swapping_ = false;
}

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& turn) {
  // Systems added during a turn take theirs from the next one.
  for (std::size_t i = 0, count = systems_.size(); i < count; ++i) turn(*systems_[i]);
}

void Engine::Frame(double realSeconds) {
  inFrame_ = true;
  realSeconds = std::max(0.0, realSeconds);
  // A negative time scale counts as paused.
  double scale = std::max(0.0, double(time_.timeScale));
  time_.frameCount += 1;
  time_.unscaledDeltaTime = float(realSeconds);
  time_.deltaTime = float(std::min(realSeconds, double(Time::kMaximumDeltaTime)) * scale);
  time_.realtime += realSeconds;
  time_.time += time_.deltaTime;

  scheduler_.RunPosted();
  ForEachSystem([this](EngineSystem& system) { system.BeginFrame(*this); });

  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  while (time_.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    if (++steps > kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    float step = time_.fixedDeltaTime;
    ForEachSystem([this, step](EngineSystem& system) { system.FixedStep(*this, step); });
  }

  scene_->RunStarts();
  scene_->RunUpdates();
  scheduler_.RunDue();
  ForEachSystem([this](EngineSystem& system) { system.LateUpdate(*this); });
  ForEachSystem([this](EngineSystem& system) { system.Render(*this); });
  scheduler_.RunEndOfFrame();
  scene_->FlushDestroyed();

  if (scenePending_) {
    scenePending_ = false;
    SwapScene(pendingScene_);
  }
  inFrame_ = false;
}

void Engine::NotifyFocus(bool focused) {
  scene_->NotifyFocus(focused);
}

}  // namespace engine
