/*
 * Runs the game one frame at a time and owns the current scene. Frame updates the clock first,
 * then runs posted work, fixed steps, component starts and updates, due timers, late updates and
 * rendering, and changes the scene at the very end. A scene can be requested for that point or
 * swapped in at once.
 */
#include "platform/engine.hpp"

#include <algorithm>

namespace engine {

Engine::Engine(Device device, std::uint32_t seed)
    : scheduler_(time_),
      random_(seed),
      device_(std::move(device)),
      scene_(std::make_unique<Scene>(*this, "")) {}

Engine::~Engine() {
  // Objects go before the systems and the scheduler they talk to.
  scene_.reset();
  systems_.clear();
}

// Checks the name now but swaps at the end of the frame. The last valid request wins, and an
// unknown name leaves an earlier request standing.
bool Engine::LoadScene(const std::string& name) {
  if (!resources_.FindScene(name)) {
    log_.Error("Scene not found: " + name);
    return false;
  }
  pendingScene_ = name;
  scenePending_ = true;
  return true;
}

// Destroys the current scene's objects before it returns, so code running inside one of them
// should use LoadScene.
bool Engine::LoadSceneNow(const std::string& name) {
  if (!resources_.FindScene(name)) {
    log_.Error("Scene not found: " + name);
    return false;
  }
  SwapScene(name);
  return true;
}

void Engine::SwapScene(const std::string& name) {
  // Systems are told while the old objects still exist, so they can let go of them.
  for (auto& system : systems_) system->SceneUnloading(*this, *scene_);
  scene_->DestroyAll();
  scene_ = std::make_unique<Scene>(*this, name);
  const Resources::SceneBuilder* build = resources_.FindScene(name);
  // The builder is used unchecked because both ways into this method have verified the name.
  scene_->Build(*build);
}

void Engine::Frame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  time_.frameCount += 1;
  time_.unscaledDeltaTime = float(realSeconds);
  time_.deltaTime =
      float(std::min(realSeconds, double(Time::kMaximumDeltaTime)) * double(time_.timeScale));
  time_.realtime += realSeconds;
  time_.time += time_.deltaTime;

  scheduler_.RunPosted();
  for (auto& system : systems_) system->BeginFrame(*this);

  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and keeps
  // 0.01. The small tolerance stops rounding from delaying a step that is due.
  while (time_.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    if (++steps > kMaxFixedStepsPerFrame) {
      // Past the limit the backlog is dropped, so one slow frame doesn't burden the following
      // ones.
      fixedAccumulator_ = 0;
      break;
    }
    for (auto& system : systems_) system->FixedStep(*this, time_.fixedDeltaTime);
  }

  scene_->RunStarts();
  scene_->RunUpdates();
  scheduler_.RunDue();
  for (auto& system : systems_) system->LateUpdate(*this);
  for (auto& system : systems_) system->Render(*this);
  scheduler_.RunEndOfFrame();
  scene_->FlushDestroyed();

  if (scenePending_) {
    // Cleared before the swap, so a LoadScene call made while the new scene is built survives
    // until the next frame.
    scenePending_ = false;
    SwapScene(pendingScene_);
  }
}

void Engine::NotifyFocus(bool focused) { scene_->NotifyFocus(focused); }

}  // namespace engine
