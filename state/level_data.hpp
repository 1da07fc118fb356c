#pragma once

#include <array>
#include <string>
#include <vector>

namespace brickfall {

/// Three colour components (red, green, blue) on the 0–255 scale; consumers divide by 255.
using LevelColor = std::array<float, 3>;

/// The record of one level in the player's progress: lock state, completion, best stars and the
/// level's colours and light.
struct LevelData {
  std::string id;  ///< pack letter and three digits, such as "a001"
  bool passed = false;
  bool unlocked = false;
  LevelColor bgcolor{};  ///< background colour
  LevelColor bcolor{};   ///< ball and accent colour
  float globallight = 1;
  bool glowball = false;
  int stars = 0;  ///< best stars earned, 0 to 5

  LevelData() = default;
  LevelData(std::string id, bool passed, bool unlocked, LevelColor bgcolor, LevelColor bcolor,
            float globallight, bool glowball)
      : id(std::move(id)),
        passed(passed),
        unlocked(unlocked),
        bgcolor(bgcolor),
        bcolor(bcolor),
        globallight(globallight),
        glowball(glowball) {}

  friend bool operator==(const LevelData&, const LevelData&) = default;

  /// The built-in catalogue: 274 new records in catalogue order, the first level of each pack
  /// unlocked. A new list on every call.
  static std::vector<LevelData> CreateDefaultLevelsData();
};

}  // namespace brickfall
