/*
 * Turns the playing sources' voices into samples and feeds them to an SDL queue, or only moves the
 * voices on while no device is open. Clips are looked up by name through Find, which synthesises
 * built-in ones on demand. StartVoice links a mixer voice to its source, and FollowSources uses
 * these links to update or end voices. Render passes the frame's unscaled time to Advance, which
 * first follows the sources, then decides how many frames to skip, mix or pad with silence
 * according to the queue's length.
 */
#include "engine/audio/audio_system.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_output.hpp"
#include "engine/audio/sound_synth.hpp"
#include "engine/core/engine.hpp"

namespace engine {

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
  CloseDevice();
}

bool AudioSystem::OpenDevice() {
  if (device_ != 0) return true;
  if (!SoundOutputPossible()) {
    deviceError_ = "no sound card or sound server on this machine";
    return false;
  }
  // Audio is started only if nobody else has, and startedSdlAudio_ records that, so CloseDevice
  // shuts down only what was started here.
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      deviceError_ = SDL_GetError();
      return false;
    }
    startedSdlAudio_ = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = AudioClip::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 512;  // about 12 ms per device period
  // Without a callback, SDL takes samples from SDL_QueueAudio, which Advance relies on.
  wanted.callback = nullptr;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts our format to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    deviceError_ = SDL_GetError();
    CloseDevice();
    return false;
  }
  deviceError_.clear();
  frameCarry_ = 0;
  // SDL opens devices paused; until this call the queue would not drain.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// Can be called repeatedly, and also undoes a half-finished OpenDevice, when only the subsystem
// was started.
void AudioSystem::CloseDevice() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (startedSdlAudio_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSdlAudio_ = false;
  }
}

double AudioSystem::queuedSeconds() const {
  if (device_ == 0) return 0;
  return double(SDL_GetQueuedAudioSize(device_)) / sizeof(float) / AudioClip::kSampleRate;
}

const AudioClip* AudioSystem::Clip(const std::string& name) const {
  const auto* clip = Find(name);
  return clip ? clip->get() : nullptr;
}

const std::shared_ptr<const AudioClip>* AudioSystem::Find(const std::string& name) const {
  if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
  // The synthesised effects are made when first asked for: most of them are not heard in the
  // first seconds, and making them all would hold up the first frame.
  const auto& names = SoundSynth::Names();
  if (std::find(names.begin(), names.end(), name) == names.end()) return nullptr;
  // Map entries stay put when others are added, so the returned pointer survives later insertions.
  auto made = clips_.emplace(name, std::make_shared<const AudioClip>(SoundSynth::Make(name)));
  return &made.first->second;
}

void AudioSystem::AddClip(AudioClip clip) {
  // Copied first, because the move below takes the name along with the clip.
  std::string name = clip.name;
  clips_[name] = std::make_shared<const AudioClip>(std::move(clip));
}

std::uint64_t AudioSystem::StartVoice(AudioSource& source) {
  const auto* clip = Find(source.clip);
  if (!clip) return 0;
  const std::uint64_t voice = mixer_.Start(*clip, source.pitch, source.volume, source.loop);
  if (voice != 0) sources_.emplace_back(voice, source.ref<AudioSource>());
  return voice;
}

// The link in sources_ stays until the next FollowSources finds the voice no longer playing.
void AudioSystem::StopVoice(std::uint64_t voice) {
  mixer_.Stop(voice);
}

void AudioSystem::FollowSources() {
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [&](const auto& link) {
                                  const auto& [voice, source] = link;
                                  if (!mixer_.IsPlaying(voice)) return true;
                                  AudioSource* live = source.Get();
                                  if (!live) {
                                    mixer_.Stop(voice);
                                    return true;
                                  }
                                  mixer_.SetVolume(voice, live->volume);
                                  mixer_.SetLoop(voice, live->loop);
                                  return false;
                                }),
                 sources_.end());
}

void AudioSystem::Advance(double realSeconds) {
  FollowSources();
  // Written as a negation so that NaN also becomes 0, as negative times do.
  if (!(realSeconds > 0)) realSeconds = 0;
  frameCarry_ += realSeconds * AudioClip::kSampleRate;
  const double whole = std::floor(frameCarry_);
  // The fraction is kept for the next call, so rounding down loses no time: 740.88 frames mix 740
  // and carry 0.88.
  frameCarry_ -= whole;
  const auto frames = std::int64_t(whole);
  if (device_ == 0) {
    if (!paused_) mixer_.Skip(frames);
    return;
  }

  // The newest `heard` frames of this stretch go to the device; older ones that would overfill
  // the queue are skipped, and an emptied queue (a stall, or the start) gets silence first.
  const auto queued = std::int64_t(SDL_GetQueuedAudioSize(device_) / sizeof(float));
  std::int64_t heard = frames;
  // At 44100 Hz the marks are 2205, 2866 and 3528 frames. With 2800 queued and 735 new, 3535 is
  // too many, so 66 are heard and 669 skipped. With an empty queue, all 735 are heard after 2131
  // of silence.
  if (queued + heard > kQueueHigh)
    heard = std::clamp(kQueueTarget - queued, std::int64_t(0), frames);
  const std::int64_t padding = queued + heard < kQueueLow ? kQueueTarget - queued - heard : 0;
  buffer_.assign(std::size_t(padding + heard), 0.0f);
  if (!paused_) {
    mixer_.Skip(frames - heard);
    mixer_.Mix(buffer_.data() + padding, std::size_t(heard));
  }
  if (!buffer_.empty()) {
    SDL_QueueAudio(device_, buffer_.data(), Uint32(buffer_.size() * sizeof(float)));
  }
}

void AudioSystem::Render(Engine& engine) {
  Advance(engine.time().unscaledDeltaTime);
}

}  // namespace engine
