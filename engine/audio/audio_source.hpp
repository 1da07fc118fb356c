#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"

namespace engine {

class AudioSystem;

/// A sound source on an object: plays one clip of the engine's `AudioSystem` at a volume and a
/// pitch. Its sound runs in real time: the time scale (pause, slow motion, fast forward) does not
/// slow, stop or speed it. Switching the component off, deactivating its object or destroying it
/// stops the sound. Without an `AudioSystem` in the engine nothing plays.
class AudioSource : public Component {
 public:
  /// Name of the clip in the audio system's bank ("pop", "hit", "brick-break", ...).
  std::string clip;
  /// Loudness, 0 (silent) to 1 (the clip as made). Read while playing, so a change is heard at
  /// once.
  float volume = 1;
  /// Playback-rate multiplier, 0.25 to 2: 2 plays an octave higher and lasts half as long. Read
  /// when `Play` is called.
  float pitch = 1;
  /// Start again from the beginning at the end of the clip, until stopped.
  bool loop = false;

  /// Plays the clip from its beginning, restarting it if it is already playing. Does nothing
  /// while the component is not active and enabled, or when the clip is not in the bank (a
  /// warning is logged).
  void Play();
  /// Stops the sound; nothing when it is not playing.
  void Stop();
  /// True from `Play` until the clip has played to its end (its length divided by `pitch`, in
  /// seconds of real time) or the sound was stopped.
  bool isPlaying() const;

  /// Stops the sound.
  void OnDisabled() override;

 private:
  AudioSystem* system() const;

  std::uint64_t voice_ = 0;
};

}  // namespace engine
