#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// The motion of a top message: it slides in from above (fades in where it stands while calm
/// motion is on), stays a moment, fades out and removes itself. Runs in real time, so it also plays
/// while the game is paused or in slow motion.
class TopMessageMotion : public engine::Component {
 public:
  static constexpr float kEnterSeconds = 0.25f;
  static constexpr float kHoldSeconds = 2.6f;
  static constexpr float kFadeSeconds = 0.45f;
  /// How far above its place the message starts, in canvas units.
  static constexpr float kEnterDistance = 220;

  void OnCreated() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Apply(float offset, float alpha);

  float age_ = 0;
  float restY_ = 0;
  float enterDistance_ = kEnterDistance;
  struct Base {
    float text = 1;
    float shadow = 1;
    float panel = 1;
  } base_;
};

}  // namespace brickfall
