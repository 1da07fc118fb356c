#include "state/scene_values_swap.hpp"

#include <utility>

#include "state/scene_values.hpp"

namespace brickfall {

// Every field of SceneValues, once. A field added there must be added here, or the two engines
// would share it.
// clang-format off
#define BRICKFALL_SCENE_VALUES(X) \
  X(totalBricks) \
  X(brokenBricks) \
  X(isGamePaused) \
  X(musicVolume) \
  X(selectedLevelID) \
  X(isLevelComplete) \
  X(sceneGlobalLight) \
  X(selectedLevel) \
  X(ownLevel) \
  X(ballsLost) \
  X(levelItemPreviewQueue) \
  X(cameFromLevelRoom) \
  X(gameOver) \
  X(dropsPickedUp) \
  X(scoreBar) \
  X(dropsPercentage) \
  X(brickDropQueue) \
  X(puGenerator) \
  X(SceneAdManager) \
  X(selectedLevelToUnlock) \
  X(AndroidGoBackActions) \
  X(userSigned) \
  X(bombRunning) \
  X(bulletsRunning) \
  X(fireballRunning) \
  X(fastForwardRunning) \
  X(fastForwardPlatformInstantiated) \
  X(fastForwardCalls) \
  X(bombCalls) \
  X(fireballCalls) \
  X(bulletsCalls) \
  X(levels) \
  X(sfxVolume) \
  X(hearts) \
  X(secondsPlayed) \
  X(saveNotices) \
  X(unsavedProgress)
// clang-format on

struct SceneValuesSwap::Values {
#define BRICKFALL_FIELD(name) decltype(SceneValues::name) name{};
  BRICKFALL_SCENE_VALUES(BRICKFALL_FIELD)
#undef BRICKFALL_FIELD
};

SceneValuesSwap::SceneValuesSwap() : values_(std::make_unique<Values>()) {
  // The start values: take them from SceneValues, restored for a moment.
  Exchange();
  SceneValues::RestoreStartValues();
  Exchange();
}

SceneValuesSwap::~SceneValuesSwap() = default;

void SceneValuesSwap::Exchange() {
  using std::swap;
#define BRICKFALL_SWAP(name) swap(values_->name, SceneValues::name);
  BRICKFALL_SCENE_VALUES(BRICKFALL_SWAP)
#undef BRICKFALL_SWAP
}

}  // namespace brickfall
