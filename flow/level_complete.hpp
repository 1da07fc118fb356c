#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_label.hpp"

namespace brickfall {

/// The level-complete window. As it starts it settles the level once: it freezes the head-up
/// controls and the capsule spawner, enters slow motion, turns the drop percentage into stars,
/// marks the level passed with its best stars, unlocks the next level of the catalogue unless an
/// earlier level of the pack is still locked, saves, and shows the stars won one by one. The
/// next-level button is hidden when there is no next level to go to.
class LevelComplete : public engine::Component {
 public:
  /// Real time between two stars lighting up, seconds.
  static constexpr double kStarStepSeconds = 0.3;
  /// Game time before the next-level button is hidden, seconds.
  static constexpr double kHideNextDelay = 0.01;

  /// Index, in the catalogue-ordered level list, of the level after the completed one; -1 when
  /// the completed level is not in the list.
  int nextLevelIndex = 0;
  /// Stars won in this play, 0 to 5.
  int starsObtained = 0;
  /// Some level of the completed level's pack, before it, is still locked.
  bool levelNotUnlockedInRange = false;
  /// The window's star animators, index 0 first; each has the trigger "shine".
  std::array<engine::Ref<engine::Animator>, 5> stars;
  /// The window's panel, made shorter by `kNextRowHeight` when the next-level button goes.
  engine::Ref<engine::RectTransform> panel;
  /// The line shown in place of the next-level button after the catalogue's last level.
  engine::Ref<engine::TextLabel> finishedLine;
  /// Height of the next-level button's row, canvas units.
  static constexpr float kNextRowHeight = 200;

  /// "You finished all {0} levels!" with the catalogue's level count.
  static std::string FinishedText(std::size_t levelCount);

  /// Runs the whole settlement, once.
  void OnStart() override;
  /// Selects the next level and reloads the play scene for it through "buttons-clicks".
  void LoadNextLevel();

 private:
  /// Switches off pointer input on the head-up canvas "ui".
  void DisableUIRayCast();
  /// Switches off the capsule spawner held in the global state, when there is one.
  void DisablePowerUpGenerator();
  void GetHowManyStarsGot();
  /// Records the play in the save file and unlocks the next level when it may.
  void UpdateLevelState();
  /// Fires "shine" on the stars won, one every kStarStepSeconds of real time.
  void LightStarsUp();
  /// Fires "hide-next" on the window's own animator.
  void HideNextButton();
  /// True once the completed level is the catalogue's last.
  bool lastOfCatalogue_ = false;
  /// Whether nextLevelIndex names a level of the in-memory list.
  bool HasNextLevel() const;
};

}  // namespace brickfall
