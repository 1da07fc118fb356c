/*
 * Writes the engine's time scale and fixed step together with the shared pause flag in
 * SceneValues.
 */
#include "common/time_handler.hpp"

#include "engine/core/engine.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

namespace {
// Read at the moment of leaving a pause or slow motion, so a fast forward switched meanwhile
// counts.
float NormalTimeScale() {
  return SceneValues::fastForwardRunning ? TimeHandler::kFastForwardTimeScale : 1.0f;
}
}  // namespace

void TimeHandler::DoSlowMotion(engine::Engine& engine) {
  engine.time().timeScale = kSlowMotionTimeScale;
  // Reads back the scale set just above, so the order matters: 0.05 * 0.02 = 0.001.
  engine.time().fixedDeltaTime = engine.time().timeScale * kBaseFixedDeltaTime;
}

void TimeHandler::QuitSlowMotion(engine::Engine& engine) {
  engine.time().timeScale = NormalTimeScale();
  engine.time().fixedDeltaTime = kBaseFixedDeltaTime;
}

void TimeHandler::PauseGame(engine::Engine& engine) {
  engine.time().timeScale = 0;
  SceneValues::isGamePaused = true;
}

void TimeHandler::UnPauseGame(engine::Engine& engine) {
  engine.time().timeScale = NormalTimeScale();
  SceneValues::isGamePaused = false;
}

void TimeHandler::RestoreFixedStep(engine::Engine& engine) {
  engine.time().fixedDeltaTime = kBaseFixedDeltaTime;
}

void TimeHandler::StartPlay(engine::Engine& engine) {
  engine.time().timeScale = 1;
  RestoreFixedStep(engine);
  SceneValues::isGamePaused = false;
}

}  // namespace brickfall
