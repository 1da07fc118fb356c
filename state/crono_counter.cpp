#include "state/crono_counter.hpp"

#include "engine/core/engine.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void CronoCounter::OnStart() {
  StartRoutine([ledIn = false]() mutable {
    if (ledIn) SceneValues::secondsPlayed += 1;
    double wait = ledIn ? kTickSeconds : kLeadInSeconds;
    ledIn = true;
    return engine::Wait::RealSeconds(wait);
  });
}

void CronoCounter::OnFocusChanged(bool focused) {
  if (!focused) SaveSecondsPlayed(engine());
}

void CronoCounter::SaveSecondsPlayed(engine::Engine& engine) {
  GameData record = GameDataManager::LoadData(engine);
  record.secondsPlayed = SceneValues::secondsPlayed;
  GameDataManager::SaveData(engine, record);
}

}  // namespace brickfall
