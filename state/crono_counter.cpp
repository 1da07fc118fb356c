/*
 * Runs a repeating routine that advances the shared play time, and writes that total to the save
 * when focus is lost.
 */
#include "state/crono_counter.hpp"

#include "engine/core/engine.hpp"
#include "protocol/cloud_api.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void CronoCounter::OnStart() {
  StartRoutine([ledIn = false]() mutable {
    // The counter stops at the longest play time a save and an upload hold.
    if (ledIn && SceneValues::secondsPlayed < protocol::kMaxSecondsPlayed) {
      SceneValues::secondsPlayed += 1;
    }
    // The first run only waits 5 seconds; the run after it adds the first second, then waits 1.
    double wait = ledIn ? kTickSeconds : kLeadInSeconds;
    ledIn = true;
    return engine::Wait::RealSeconds(wait);
  });
}

void CronoCounter::OnFocusChanged(bool focused) {
  if (!focused) SaveSecondsPlayed(engine());
}

void CronoCounter::SaveSecondsPlayed(engine::Engine& engine) {
  // The record is loaded first so that its other fields survive the save.
  GameData record = GameDataManager::LoadData(engine);
  record.secondsPlayed = SceneValues::secondsPlayed;
  GameDataManager::SaveData(engine, record);
}

}  // namespace brickfall
