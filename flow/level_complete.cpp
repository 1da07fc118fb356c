/*
 * Settles a finished level as its window opens. OnStart turns the drop percentage into stars,
 * writes the result to the save, copies the saved levels back into SceneValues and then decides
 * whether a next level can be offered. `nextLevelIndex`, `starsObtained` and
 * `levelNotUnlockedInRange` carry the results from step to step, so the order of calls in OnStart
 * matters. The next-level button later goes through LoadNextLevel, which relies on the same index
 * and list.
 */
#include "flow/level_complete.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/buttons_clicks.hpp"
#include "common/time_handler.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "flow/score_bar.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "state/tr.hpp"

namespace brickfall {

namespace {

/// Index of the first level whose id is `id`; -1 when there is none.
int IndexOf(const std::vector<LevelData>& levels, const std::string& id) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].id == id) return int(i);
  }
  return -1;
}

std::string SelectedId() {
  return SceneValues::selectedLevelID.value_or("");
}

}  // namespace

void LevelComplete::OnStart() {
  DisableUIRayCast();
  DisablePowerUpGenerator();
  TimeHandler::DoSlowMotion(engine());
  int completed = SceneValues::levels ? IndexOf(*SceneValues::levels, SelectedId()) : -1;
  nextLevelIndex = completed < 0 ? -1 : completed + 1;
  // Must come before LightStarsUp, which reads the star count, and before the tests below, which
  // read the lock flag and the refreshed level list.
  UpdateLevelState();
  LightStarsUp();

  // One branch is a temporary, so the whole expression yields a temporary string, which the const
  // reference keeps alive to the end of the function.
  const std::string& selected =
      SceneValues::selectedLevel ? SceneValues::selectedLevel->id : SelectedId();
  bool lastOfCatalogue = !SceneValues::levels || SceneValues::levels->empty() ||
                         SceneValues::levels->back().id == selected;
  // Unlike the local flag above, this stays false when there is no list: the button still goes,
  // but no "finished all" line is shown, as that needs the list's size.
  lastOfCatalogue_ = SceneValues::levels && !SceneValues::levels->empty() &&
                     SceneValues::levels->back().id == selected;
  if (lastOfCatalogue || levelNotUnlockedInRange || !HasNextLevel()) {
    Invoke("HideNextButton", kHideNextDelay, [this] { HideNextButton(); });
  }
}

void LevelComplete::LoadNextLevel() {
  if (!HasNextLevel()) return;
  SceneValues::selectedLevelID = (*SceneValues::levels)[std::size_t(nextLevelIndex)].id;
  if (ButtonsClicks* clicks = ButtonsClicks::Find(engine())) clicks->LoadScene("LevelRoom");
}

void LevelComplete::DisableUIRayCast() {
  engine::GameObject* hud = scene().Find("ui");
  if (auto* canvas = hud ? hud->GetComponent<engine::Canvas>() : nullptr) {
    canvas->receivesPointer = false;
  }
}

void LevelComplete::DisablePowerUpGenerator() {
  if (PowerUpSpawner* spawner = SceneValues::puGenerator.Get()) spawner->SetSpawning(false);
}

void LevelComplete::GetHowManyStarsGot() {
  float percentage = SceneValues::dropsPercentage;
  const auto& thresholds = ScoreBar::kThresholds;
  // Tries the highest threshold first and stops at the first one exceeded: index 2 gives 3 stars.
  // A percentage equal to a threshold does not earn its star, and below them all the count stays
  // 0.
  for (int star = int(thresholds.size()) - 1; star >= 0; --star) {
    if (percentage > float(thresholds[std::size_t(star)])) {
      starsObtained = star + 1;
      return;
    }
  }
}

void LevelComplete::UpdateLevelState() {
  GetHowManyStarsGot();
  GameData data = GameDataManager::LoadData(engine());
  const std::string id = SelectedId();
  int completed = IndexOf(data.levels, id);
  if (completed < 0) {
    engine().log().Info("Level " + id + " is not in the saved progress; nothing recorded.");
    return;
  }
  // Without the in-memory list the save file's order, which is the same catalogue, tells.
  if (nextLevelIndex < 0) nextLevelIndex = completed + 1;

  LevelData& level = data.levels[std::size_t(completed)];
  level.passed = true;
  // A replay never lowers the record: 4 saved stars and 2 won now stay 4.
  level.stars = std::max(level.stars, starsObtained);

  int first = completed;
  for (int i = 0; i < completed; ++i) {
    // A pack is the levels whose ids share the first character. With a001, a002, b001, b002, b003
    // and b003 completed, `completed` is 4 and `first` becomes 2, so the loop further down checks
    // b001 and b002. For a pack's first level that range is empty.
    if (data.levels[std::size_t(i)].id.substr(0, 1) == id.substr(0, 1)) {
      first = i;
      break;
    }
  }
  engine().log().Info("First of pack id: " + data.levels[std::size_t(first)].id +
                      " and index: " + std::to_string(first));
  for (int i = first; i < completed; ++i) {
    if (!data.levels[std::size_t(i)].unlocked) levelNotUnlockedInRange = true;
  }

  if (levelNotUnlockedInRange) {
    engine().log().Info("Should not unlock the next level.");
  } else if (nextLevelIndex >= 0 && std::size_t(nextLevelIndex) < data.levels.size()) {
    data.levels[std::size_t(nextLevelIndex)].unlocked = true;
  }
  // HasNextLevel and LoadNextLevel work on this list, so it takes over the new unlock too.
  SceneValues::levels = data.levels;
  GameDataManager::SaveData(engine(), data);
}

void LevelComplete::LightStarsUp() {
  int count = std::clamp(starsObtained, 0, int(stars.size()));
  // Each call lights one star and asks for the next wait: 3 stars light at about 0, 0.3 and 0.6 s.
  // The clamp above keeps `star` within the array.
  StartRoutine([this, count, star = 0]() mutable {
    if (star >= count) return engine::Wait::Done();
    if (engine::Animator* animator = stars[std::size_t(star)].Get()) animator->SetTrigger("shine");
    ++star;
    return engine::Wait::RealSeconds(kStarStepSeconds);
  });
}

void LevelComplete::HideNextButton() {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
    animator->SetTrigger("hide-next");
  }
  // After the very last level the row says so; otherwise the panel closes over it.
  engine::TextLabel* line = finishedLine.Get();
  if (lastOfCatalogue_ && line) {
    line->text = FinishedText(SceneValues::levels->size());
    line->gameObject().SetActive(true);
  } else if (engine::RectTransform* rect = panel.Get()) {
    // The 860-high panel becomes 660 high.
    rect->sizeDelta.y -= kNextRowHeight;
  }
}

std::string LevelComplete::FinishedText(std::size_t levelCount) {
  return Format(TrN("You finished all {0} level!", "You finished all {0} levels!", levelCount),
                levelCount);
}

bool LevelComplete::HasNextLevel() const {
  return SceneValues::levels && nextLevelIndex >= 0 &&
         std::size_t(nextLevelIndex) < SceneValues::levels->size();
}

}  // namespace brickfall
