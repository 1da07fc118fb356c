#pragma once

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
}

namespace brickfall {

/// The tile of one level in a pack's list, canvas units.
struct LevelTile {
  static constexpr engine::Vec2 kSize{336, 470};
  /// The coloured window the preview is drawn in: inset from the tile's sides, between the
  /// number above and the stars below.
  static constexpr float kWindowInset = 10;
  static constexpr float kWindowBottom = 80;
  static constexpr float kWindowTop = 396;
  static constexpr float kStarSize = 48;
  static constexpr float kStarSpacing = 54;
  static constexpr int kStars = 5;
};

/// Builds the template "menu/level-item": a white card with the level's window, the "#N"
/// number ("level-number"), five stars, the preview light ("light"), the visibility checker,
/// the lock and the pop sound, wired to its LevelItem. The level id is set by whoever copies it.
void BuildLevelItemTemplate(engine::GameObject& item);

}  // namespace brickfall
