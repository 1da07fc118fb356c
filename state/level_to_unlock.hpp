#pragma once

#include <string>

namespace brickfall {

/// A locked level's tile as the unlock reward reaches it: the LevelItem of the menu, which sits
/// on a floor above the reward, stores itself in `SceneValues::selectedLevelToUnlock` under this
/// face when its unlock window opens.
class LevelToUnlock {
 public:
  /// The close button of the unlock window; clicking it closes the window.
  static constexpr const char* kCloseButton = "unlock-level-close-button";

  virtual ~LevelToUnlock() = default;
  /// The level id of the tile, such as "a007".
  virtual const std::string& LevelIdToUnlock() const = 0;
  /// Reads the level's record again and shows the tile as it now stands.
  virtual void ValidateState() = 0;
};

}  // namespace brickfall
