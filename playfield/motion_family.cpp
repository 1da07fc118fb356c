/*
 * Three behaviours that animate an object's rotation, scale or x position with a routine begun in
 * OnStart. Each call of a routine's lambda does one tick and returns the wait before the next, and
 * the mutable `phase` captured in the lambda carries its state from call to call. No routine
 * returns Done, so the motion has no end of its own. Scale and Translation take their limits from
 * the object as it stands at start and keep their direction in a member.
 */
#include "playfield/motion_family.hpp"

#include "engine/core/engine.hpp"

namespace brickfall {

namespace {

// The family's routines share one shape: a start delay, then for ever a tick that may pause
// at an end, a step, and a wait of cycleSecond ÷ 60.
enum class Phase { kStartDelay, kTick, kAfterFirstEnd, kAfterSecondEnd };

}  // namespace

void Rotation::OnStart() {
  if (clockwise) rotationSpeed = -rotationSpeed;
  rotationC = StartRoutine([this, phase = Phase::kStartDelay]() mutable {
    if (phase == Phase::kStartDelay) {
      phase = Phase::kTick;
      return engine::Wait::GameSeconds(startDelaySeconds);
    }
    engine::GameObject& object = gameObject();
    // The step is scaled by the frame's deltaTime, not by the wait, so cycleSecond sets how often
    // the object turns.
    object.SetLocalRotation(object.localRotation() + rotationSpeed * engine().time().deltaTime);
    return engine::Wait::GameSeconds(cycleSecond / 60);
  });
}

void Scale::OnStart() {
  engine::Vec3 scale = gameObject().localScale();
  // The limits are factors of the starting scale: a start of 2 with factors 0.5 and 1.5 runs from
  // 1 to 3.
  transformXMin = scale.x * minScale;
  transformXMax = scale.x * maxScale;
  transformYMin = scale.y * minScale;
  transformYMax = scale.y * maxScale;
  growing_ = true;
  scaleC = StartRoutine([this, phase = Phase::kStartDelay]() mutable {
    if (phase == Phase::kStartDelay) {
      phase = Phase::kTick;
      return engine::Wait::GameSeconds(startDelaySeconds);
    }
    engine::GameObject& object = gameObject();
    engine::Vec3 scale = object.localScale();
    // After the pause at the upper end the lower end is still tested; after the pause at the
    // lower end the step comes at once.
    if (phase == Phase::kTick && scale.x >= transformXMax) {
      growing_ = false;
      // Leaving kTick keeps the next call from testing this end again; the scale has not changed
      // during the pause, so the routine would otherwise pause here for ever.
      phase = Phase::kAfterFirstEnd;
      return engine::Wait::GameSeconds(cycleDelaySeconds);
    }
    if (phase != Phase::kAfterSecondEnd && scale.x <= transformXMin) {
      growing_ = true;
      phase = Phase::kAfterSecondEnd;
      return engine::Wait::GameSeconds(cycleDelaySeconds);
    }
    phase = Phase::kTick;
    // The step is a sixtieth of the upper limit, not of the span: between 1 and 3 it is 0.05,
    // about 40 ticks each way. Only x is tested against the limits; y keeps pace because its step
    // has the same proportion.
    float dx = transformXMax / 60;
    float dy = transformYMax / 60;
    object.SetLocalScale(growing_ ? engine::Vec3{scale.x + dx, scale.y + dy, 1}
                                  : engine::Vec3{scale.x - dx, scale.y - dy, 1});
    return engine::Wait::GameSeconds(cycleSecond / 60);
  });
}

void Translation::OnStart() {
  engine::Vec3 start = gameObject().position();
  initialX = start.x;
  initialY = start.y;
  goingLeft_ = true;
  translationC = StartRoutine([this, phase = Phase::kStartDelay]() mutable {
    if (phase == Phase::kStartDelay) {
      phase = Phase::kTick;
      return engine::Wait::GameSeconds(startDelaySeconds);
    }
    engine::GameObject& object = gameObject();
    engine::Vec3 position = object.position();
    if (phase == Phase::kTick && position.x <= initialX - distance) {
      goingLeft_ = false;
      phase = Phase::kAfterFirstEnd;
      return engine::Wait::GameSeconds(cycleDelaySeconds);
    }
    if (phase != Phase::kAfterSecondEnd && position.x >= initialX + distance) {
      goingLeft_ = true;
      phase = Phase::kAfterSecondEnd;
      return engine::Wait::GameSeconds(cycleDelaySeconds);
    }
    phase = Phase::kTick;
    // One number is both the step and the wait, so the nominal speed is one world unit per second
    // whatever cycleSecond is; a larger value only makes the steps coarser.
    float step = cycleSecond / 60;
    object.SetPosition({goingLeft_ ? position.x - step : position.x + step, position.y, 1});
    return engine::Wait::GameSeconds(cycleSecond / 60);
  });
}

}  // namespace brickfall
