#pragma once

#include "state/game_data.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// Reader and writer of the local save file.
class GameDataManager {
 public:
  static GameData LoadData(engine::Engine& engine);
  static void SaveData(engine::Engine& engine, const GameData& data);
};

}  // namespace brickfall
