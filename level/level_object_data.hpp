#pragma once

#include <optional>
#include <string>

namespace brickfall {

/// One placed object of a level: a breakable brick, an unbreakable block, a corner brick or the
/// anchor of the level's light. Optional fields keep whether they are present.
struct LevelObjectData {
  std::optional<std::string> objType;  ///< "NormalBrick", "UnbreakableBrick", ...
  float objPosX = 0;                   ///< local position in the level's container
  float objPosY = 0;
  float objScaleX = 0;
  float objScaleY = 0;
  float objScaleZ = 0;
  std::optional<std::string> brickColor;  ///< palette name, for "NormalBrick"
  bool hasPu = false;                     ///< a capsule is hidden in the brick
  std::optional<float> puPosX;
  std::optional<float> puPosY;
  std::optional<float> puScaleX;
  std::optional<float> puScaleY;
  std::optional<float> puScaleZ;
  bool hasMovingLoop = false;
  std::optional<bool> movingRight;
  std::optional<float> movingSpeed;  ///< world units per second of game time
  std::optional<bool> cornerLeft;

  friend bool operator==(const LevelObjectData&, const LevelObjectData&) = default;
};

}  // namespace brickfall
