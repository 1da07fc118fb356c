#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "state/game_data.hpp"
#include "state/level_data.hpp"
#include "state/level_to_unlock.hpp"
#include "state/own_level_play.hpp"
#include "state/power_up_spawner.hpp"
#include "state/rewarded_ad_service.hpp"
#include "state/save_notice.hpp"
#include "state/score_bar_service.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// The one process-wide store of state that outlives scene changes: the level chosen for play,
/// the counters and flags of the play in progress, the few per-scene services others must reach,
/// and the in-memory mirror of the saved progress with the back-action stack. Every subsystem
/// reads and writes the fields directly; nothing here saves itself.
struct SceneValues {
  /// An action of the back-action stack; it answers false when it could not run (the control it
  /// clicks is gone).
  using BackAction = std::function<bool()>;

  static inline int totalBricks = 0;
  static inline int brokenBricks = 0;
  static inline bool isGamePaused = false;
  /// Volume of sound sources not tagged "SFX"; nothing changes it, so they stay silent.
  static inline float musicVolume = 0;
  static inline std::optional<std::string> selectedLevelID;
  static inline bool isLevelComplete = false;
  static inline float sceneGlobalLight = 0;
  static inline std::optional<LevelData> selectedLevel;
  /// The player's own level chosen for play; it is played while `selectedLevelID` is its key.
  static inline std::optional<OwnLevelPlay> ownLevel;
  /// Balls lost in the play in progress (on one's own levels, where no heart is spent).
  static inline int ballsLost = 0;
  static inline int levelItemPreviewQueue = 1;
  static inline bool cameFromLevelRoom = false;
  static inline int gameOver = 0;
  static inline int dropsPickedUp = 0;
  static inline engine::Ref<ScoreBarService> scoreBar;
  /// Caught drops as a whole-number percentage of `totalBricks`.
  static inline float dropsPercentage = 0;
  /// Stagger of drop release after a brick breaks, in seconds ÷ 16.
  static inline float brickDropQueue = 0.001f;
  static inline engine::Ref<PowerUpSpawner> puGenerator;
  /// The current scene's AdManager, seen through the face its callers need.
  static inline engine::Ref<RewardedAdService> SceneAdManager;
  /// The level tile whose unlock window is open (a LevelItem of the menu).
  static inline engine::Ref<LevelToUnlock> selectedLevelToUnlock;
  /// The back-action stack; the back key runs the last entry without removing it.
  static inline std::vector<BackAction> AndroidGoBackActions;
  static inline bool userSigned = false;
  /// The menu opens its settings window as it starts: a change of language or motion rebuilt it.
  static inline bool openSettingsOnMenuStart = false;
  static inline bool bombRunning = false;
  static inline bool bulletsRunning = false;
  static inline bool fireballRunning = false;
  static inline bool fastForwardRunning = false;
  static inline engine::Ref<engine::GameObject> fastForwardPlatformInstantiated;
  static inline int fastForwardCalls = 0;
  static inline int bombCalls = 0;
  static inline int fireballCalls = 0;
  static inline int bulletsCalls = 0;
  /// The level records in catalogue order; none before the progress record is first loaded.
  static inline std::optional<std::vector<LevelData>> levels;
  /// Effects volume, 0 (muted) or 1.
  static inline float sfxVolume = 1;
  static inline int hearts = 0;
  /// Total play time in whole seconds.
  static inline int secondsPlayed = 0;
  /// The player's settings (language, effects volume, brick marks, calm motion, keys).
  static inline PlayerSettings settings;
  /// What the save layer must tell the player, oldest first; the scene shows and clears them.
  static inline std::vector<SaveNotice> saveNotices;
  /// The newest progress record when its save failed: loads give it instead of the older file,
  /// and the next save writes it (with whatever changed since). None while the file is current.
  static inline std::optional<GameData> unsavedProgress;

  /// Loads the progress record (creating the save file when missing) and copies its volume,
  /// levels, hearts and play time into the store, in that order.
  static void LoadGameDataValues(engine::Engine& engine);
  /// Empties the back-action stack.
  static void ClearAndroidBackButtonAction();
  /// Clears the state of the play in progress before a scene change.
  static void ResetValues();
  /// Puts every field back to the value the process starts with (for tests and fresh runs).
  static void RestoreStartValues();

  /// The first record of `levels` whose id is `id`; null when there is none.
  static LevelData* FindLevel(const std::string& id);
  /// The own level being played: `ownLevel` while `selectedLevelID` is its key, else null.
  static const OwnLevelPlay* PlayedOwnLevel();
};

}  // namespace brickfall
