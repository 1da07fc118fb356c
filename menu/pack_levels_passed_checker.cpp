/*
 * Counts a pack's levels and the passed ones in the saved progress, for a label and a check mark.
 */
#include "menu/pack_levels_passed_checker.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/text_label.hpp"
#include "state/game_data_manager.hpp"

namespace brickfall {

namespace {

struct PackCount {
  int levels = 0;
  int passed = 0;
};

PackCount Count(engine::Engine& engine, char16_t packID) {
  GameData data = GameDataManager::LoadData(engine);
  PackCount count;
  for (const LevelData& level : data.levels) {
    // The cast to unsigned char keeps a byte above 127 from being sign-extended: 0xE4 becomes
    // 0x00E4 and not 0xFFE4. A level with an empty id belongs to no pack.
    if (level.id.empty() || char16_t(static_cast<unsigned char>(level.id[0])) != packID) continue;
    ++count.levels;
    if (level.passed) ++count.passed;
  }
  return count;
}

}  // namespace

std::string PackLevelsPassedChecker::CountText(engine::Engine& engine, char16_t packID) {
  PackCount count = Count(engine, packID);
  return std::to_string(count.passed) + "/" + std::to_string(count.levels);
}

void PackLevelsPassedChecker::OnCreated() {
  PackCount count = Count(engine(), packID);
  if (auto* label = gameObject().GetComponent<engine::TextLabel>()) {
    label->text = std::to_string(count.passed) + "/" + std::to_string(count.levels);
  }
  if (engine::GameObject* mark = finishedMark.Get()) {
    // A pack without levels reads "0/0" and gets no mark, although its two counts are equal.
    mark->SetActive(count.levels > 0 && count.passed == count.levels);
  }
}

}  // namespace brickfall
