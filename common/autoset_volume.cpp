/*
 * Scales a sound source's volume by the player's settings. The start captures the source's own
 * volume, and later calls multiply that captured value, so repeated changes do not compound.
 */
#include "common/autoset_volume.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "state/scene_values.hpp"

namespace brickfall {

void AutosetVolume::OnStart() {
  auto* source = gameObject().GetComponent<engine::AudioSource>();
  if (!source) return;
  defaultVolume = source->volume;
  source->volume =
      gameObject().CompareTag("SFX") ? defaultVolume * EffectsGain() : SceneValues::musicVolume;
}

// Until OnStart has found a source, defaultVolume is 1.
void AutosetVolume::SetVolume() {
  if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
    source->volume = defaultVolume * EffectsGain();
  }
}

float AutosetVolume::EffectsGain() {
  return SceneValues::sfxVolume * SceneValues::settings.effectsVolume;
}

}  // namespace brickfall
