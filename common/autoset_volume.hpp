#pragma once

#include "engine/core/component.hpp"

namespace brickfall {

/// Applies the player's effects volume to the sound source on its object: an effect (tagged
/// "SFX") plays at its own volume times the effects volume (0 while the sound is off) and the
/// loudness chosen in the settings; any other source takes the music volume, which stays 0.
class AutosetVolume : public engine::Component {
 public:
  /// The source's own volume, captured when it starts.
  float defaultVolume = 1;

  void OnStart() override;
  /// Re-applies the effects volume.
  void SetVolume();
  /// What an effect's own volume is multiplied by now.
  static float EffectsGain();
};

}  // namespace brickfall
