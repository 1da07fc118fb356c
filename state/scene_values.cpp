/*
 * Fills, clears and searches the state the scenes share. LoadGameDataValues brings in the save
 * record, ResetValues clears the counters and flags of a play, and RestoreStartValues calls it
 * before also clearing selections, progress and settings.
 */
#include "state/scene_values.hpp"

#include "state/game_data_manager.hpp"

namespace brickfall {

void SceneValues::LoadGameDataValues(engine::Engine& engine) {
  // The record's saveDate and firstHintShown are not carried over into the shared state.
  GameData data = GameDataManager::LoadData(engine);
  sfxVolume = data.sfxVolume;
  levels = std::move(data.levels);
  hearts = data.hearts;
  secondsPlayed = data.secondsPlayed;
  settings = std::move(data.settings);
}

void SceneValues::ClearAndroidBackButtonAction() {
  AndroidGoBackActions.clear();
}

void SceneValues::ResetValues() {
  ClearAndroidBackButtonAction();
  totalBricks = 0;
  brokenBricks = 0;
  dropsPickedUp = 0;
  gameOver = 0;
  isGamePaused = false;
  dropsPercentage = 0;
  brickDropQueue = 0.001f;
  bombRunning = false;
  bulletsRunning = false;
  fastForwardRunning = false;
  fireballRunning = false;
  fastForwardPlatformInstantiated.Reset();
  fastForwardCalls = 0;
  bombCalls = 0;
  bulletsCalls = 0;
  fireballCalls = 0;
  puGenerator.Reset();
  isLevelComplete = false;
  ballsLost = 0;
}

void SceneValues::RestoreStartValues() {
  ResetValues();
  musicVolume = 0;
  selectedLevelID.reset();
  sceneGlobalLight = 0;
  selectedLevel.reset();
  ownLevel.reset();
  levelItemPreviewQueue = 1;
  cameFromLevelRoom = false;
  scoreBar.Reset();
  SceneAdManager.Reset();
  selectedLevelToUnlock.Reset();
  userSigned = false;
  openSettingsOnMenuStart = false;
  levels.reset();
  sfxVolume = 1;
  hearts = 0;
  secondsPlayed = 0;
  saveNotices.clear();
  unsavedProgress.reset();
  settings = PlayerSettings{};
}

// The pointer leads into `levels`, so it must not be kept across a reload or reset of that list.
// Null when no list is loaded or no id matches.
LevelData* SceneValues::FindLevel(const std::string& id) {
  if (!levels) return nullptr;
  for (LevelData& level : *levels) {
    if (level.id == id) return &level;
  }
  return nullptr;
}

const OwnLevelPlay* SceneValues::PlayedOwnLevel() {
  // A stored own level counts only while its key is the selected id; selecting another level is
  // enough to end its part.
  if (!ownLevel || !selectedLevelID || *selectedLevelID != ownLevel->key) return nullptr;
  return &*ownLevel;
}

}  // namespace brickfall
