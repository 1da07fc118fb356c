/*
 * Hands playback to the engine's audio system and keeps just the id of the voice last started,
 * through which later calls stop or query it.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

AudioSystem* AudioSource::system() const {
  return engine().GetSystem<AudioSystem>();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  AudioSystem* audio = system();
  if (!audio) return;
  audio->StopVoice(voice_);
  voice_ = audio->StartVoice(*this);
  // With 0 stored, Stop and isPlaying return early.
  if (voice_ == 0) engine().log().Warning("Sound clip not found: \"" + clip + "\"");
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  if (AudioSystem* audio = system()) audio->StopVoice(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (voice_ == 0) return false;
  AudioSystem* audio = system();
  // The id stays set after a clip ends by itself, so a nonzero one doesn't prove sound.
  return audio && audio->IsVoicePlaying(voice_);
}

void AudioSource::OnDisabled() {
  Stop();
}

}  // namespace engine
