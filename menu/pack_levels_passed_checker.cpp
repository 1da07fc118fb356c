#include "menu/pack_levels_passed_checker.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/text_label.hpp"
#include "state/game_data_manager.hpp"

namespace brickfall {

std::string PackLevelsPassedChecker::CountText(engine::Engine& engine, char16_t packID) {
  GameData data = GameDataManager::LoadData(engine);
  int levels = 0;
  int passed = 0;
  for (const LevelData& level : data.levels) {
    if (level.id.empty() || char16_t(static_cast<unsigned char>(level.id[0])) != packID) continue;
    ++levels;
    if (level.passed) ++passed;
  }
  return std::to_string(passed) + "/" + std::to_string(levels);
}

void PackLevelsPassedChecker::OnCreated() {
  if (auto* label = gameObject().GetComponent<engine::TextLabel>()) {
    label->text = CountText(engine(), packID);
  }
}

}  // namespace brickfall
