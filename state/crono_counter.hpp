#pragma once

#include "engine/core/component.hpp"

namespace engine {
class Engine;
}

namespace brickfall {

/// Counts play time: after a 5-second lead-in, one second is added to the shared total every
/// second of real time (so pausing and slow motion do not stop it). The total is saved when the
/// app loses focus and at every scene change.
class CronoCounter : public engine::Component {
 public:
  static constexpr double kLeadInSeconds = 5;
  static constexpr double kTickSeconds = 1;

  void OnStart() override;
  void OnFocusChanged(bool focused) override;

  /// Writes `SceneValues::secondsPlayed` into the save file.
  static void SaveSecondsPlayed(engine::Engine& engine);
};

}  // namespace brickfall
