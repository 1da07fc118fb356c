#pragma once

#include "engine/core/component.hpp"
#include "engine/core/scheduler.hpp"

namespace brickfall {

/// Turns its object about the screen normal in steps, for the life of the object.
class Rotation : public engine::Component {
 public:
  /// Tick length × 60: the routine waits cycleSecond ÷ 60 s of game time between steps.
  float cycleSecond = 1;
  bool clockwise = false;
  /// Degrees per second of frame time; negated at start when `clockwise` is set.
  float rotationSpeed = 0;
  float startDelaySeconds = 0;
  /// Not used by the rotation.
  float cycleDelaySeconds = 0;
  engine::RoutineHandle rotationC;

  void OnStart() override;
};

/// Grows and shrinks its object between two factors of its starting scale, pausing at each end.
class Scale : public engine::Component {
 public:
  float cycleSecond = 1;
  float maxScale = 1;
  float minScale = 1;
  float startDelaySeconds = 0;
  /// Pause at each end, seconds of game time.
  float cycleDelaySeconds = 0;
  float transformXMin = 0;
  float transformXMax = 0;
  float transformYMin = 0;
  float transformYMax = 0;
  engine::RoutineHandle scaleC;

  void OnStart() override;

 private:
  bool growing_ = true;
};

/// Slides its object to and fro about its starting x, pausing at each end.
class Translation : public engine::Component {
 public:
  /// Tick length × 60, and the step in world units × 60.
  float cycleSecond = 1;
  /// Not used by the motion.
  bool leftRight = false;
  /// Half the travel, world units.
  float distance = 1;
  float startDelaySeconds = 0;
  float cycleDelaySeconds = 0;
  engine::RoutineHandle translationC;
  float initialX = 0;
  float initialY = 0;

  void OnStart() override;

 private:
  bool goingLeft_ = true;
};

}  // namespace brickfall
