#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/engine_system.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class AudioSource;

/// The engine's sound: the bank of clips, the voices of every playing `AudioSource`, and the
/// output. Each frame, after everything else has had its turn, it mixes one frame's worth of
/// real time (`Time::unscaledDeltaTime`) and queues it on the sound device from the main thread,
/// keeping about 50 to 80 ms queued. Until `OpenDevice` succeeds (headless runs, tests, no sound
/// hardware) it stays silent, but voices still advance with real time, so sources report
/// playing and finishing exactly as they would with sound.
class AudioSystem : public EngineSystem {
 public:
  /// A bank holding every synthesised effect (each made on first use).
  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Opens the default sound device (mono, 32-bit float, 44 100 Hz); true when open. On failure
  /// the system stays silent and `deviceError()` says why.
  bool OpenDevice();
  void CloseDevice();
  bool deviceOpen() const { return device_ != 0; }
  const std::string& deviceError() const { return deviceError_; }
  /// Sound waiting in the device's queue, in seconds of real time; 0 without a device.
  double queuedSeconds() const;

  /// The clip named `name`; null when the bank has none.
  const AudioClip* Clip(const std::string& name) const;
  /// Adds a clip to the bank, replacing one of the same name; voices playing the old one finish
  /// it.
  void AddClip(AudioClip clip);

  /// Mixes `realSeconds` of sound and queues it, or only advances the voices without a device.
  void Advance(double realSeconds);
  /// Voices playing now.
  std::size_t playingCount() const { return mixer_.playingCount(); }
  /// Holds every voice where it is and sends silence while paused (something covers the game,
  /// such as a full-screen advert); on resume the voices go on from where they were.
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // Used by AudioSource.

  /// Starts a voice of `source`'s clip at its pitch, volume and loop flag; 0 when its clip is
  /// not in the bank.
  std::uint64_t StartVoice(AudioSource& source);
  void StopVoice(std::uint64_t voice);
  bool IsVoicePlaying(std::uint64_t voice) const { return mixer_.IsPlaying(voice); }

  /// Mixes the frame's sound (runs last in the frame).
  void Render(Engine& engine) override;

  /// Queue length kept on the device, in frames: topped up with silence below the low mark and
  /// trimmed above the high mark, both back to the target.
  static constexpr std::int64_t kQueueLow = AudioClip::kSampleRate * 50 / 1000;
  static constexpr std::int64_t kQueueTarget = AudioClip::kSampleRate * 65 / 1000;
  static constexpr std::int64_t kQueueHigh = AudioClip::kSampleRate * 80 / 1000;

 private:
  /// Copies each playing source's volume and loop flag to its voice; stops the voices of
  /// sources that are gone.
  void FollowSources();

  /// The clip named `name`, synthesising a built-in effect on first use; null when unknown.
  const std::shared_ptr<const AudioClip>* Find(const std::string& name) const;

  mutable std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  AudioMixer mixer_;
  std::vector<std::pair<std::uint64_t, Ref<AudioSource>>> sources_;
  std::vector<float> buffer_;
  double frameCarry_ = 0;  // fraction of a frame not yet mixed
  std::uint32_t device_ = 0;
  bool startedSdlAudio_ = false;
  bool paused_ = false;
  std::string deviceError_;
};

}  // namespace engine
