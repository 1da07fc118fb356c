#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// Applies the player's effects volume to the sound source on its object: an effect (tagged
/// "SFX") plays at its own volume times the effects volume; any other source takes the music
/// volume, which stays 0.
class AutosetVolume : public engine::Component {
 public:
  /// The source's own volume, captured when it starts.
  float defaultVolume = 1;

  void OnStart() override;
  /// Re-applies the effects volume.
  void SetVolume();
};

}  // namespace brickfall
