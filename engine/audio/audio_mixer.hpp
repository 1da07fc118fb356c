#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

/// Plays clips as voices and mixes them into one mono stream at `AudioClip::kSampleRate`. Each
/// voice reads its clip at a playback rate (its pitch) with linear interpolation, so a pitch of
/// 2 plays an octave up in half the time. The mix goes through a soft limiter and never leaves
/// [-1, 1]. A stopped, restarted or dropped voice fades out over a few milliseconds instead of
/// being cut, so nothing clicks.
class AudioMixer {
 public:
  /// Names a started voice; 0 is no voice.
  using VoiceId = std::uint64_t;

  /// Most voices sounding at once; starting one more drops the oldest.
  static constexpr std::size_t kMaxVoices = 32;
  /// Playback-rate range; a pitch outside is clamped, a pitch that is not a number plays at 1.
  static constexpr float kMinPitch = 0.25f;
  static constexpr float kMaxPitch = 2.0f;
  /// Fade given to a voice that is stopped before its end, in frames (5 ms).
  static constexpr int kReleaseFrames = AudioClip::kSampleRate / 200;

  /// Starts `clip` at `pitch` and `volume` (0 to 1); 0 when the clip is missing or empty.
  VoiceId Start(std::shared_ptr<const AudioClip> clip, float pitch, float volume, bool loop);
  /// Stops a voice (it fades out); nothing for an unknown or finished one.
  void Stop(VoiceId voice);
  /// True from Start until the voice reaches the end of its clip or is stopped or dropped.
  bool IsPlaying(VoiceId voice) const;
  /// Sets the volume of a playing voice, 0 to 1; the change is ramped over the next mix.
  void SetVolume(VoiceId voice, float volume);
  void SetLoop(VoiceId voice, bool loop);
  /// Voices playing (fading ones not counted).
  std::size_t playingCount() const;

  /// Mixes the next `frames` frames into `out`, overwriting it, and advances every voice.
  void Mix(float* out, std::size_t frames);
  /// Advances every voice by `frames` frames without producing sound (no device, or frames
  /// that were too late to be heard).
  void Skip(std::int64_t frames);

  /// Frames a clip of `length` samples lasts at `pitch`.
  static std::int64_t PlayedFrames(std::size_t length, float pitch);
  /// `clip` rendered through a voice at `pitch`, as it would be heard alone.
  static AudioClip Render(const AudioClip& clip, float pitch);

 private:
  struct Voice {
    VoiceId id = 0;  // 0 once the voice is fading out
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip samples
    double step = 1;      // clip samples per output frame
    float volume = 1;
    float gain = 1;  // the volume last applied, ramped towards `volume`
    bool loop = false;
    int release = 0;  // frames of fade-out left, while `id` is 0
  };

  static float ClampPitch(float pitch);
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  void Release(Voice& voice);
  /// Adds one voice into `out`; false when it has ended.
  static bool MixVoice(Voice& voice, float* out, std::size_t frames);
  void Limit(float* out, std::size_t frames);

  std::vector<Voice> voices_;  // oldest first
  VoiceId nextId_ = 1;
  float envelope_ = 0;  // the limiter's level follower
};

}  // namespace engine
