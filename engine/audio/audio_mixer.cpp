/*
 * Voices sit in one list, and both ways of moving time forward, Mix and Skip, walk it, advance
 * each voice and erase those that have ended. Start appends to the list, while stopping only
 * zeroes a voice's id, so callers lose it at once but it stays in the list until its fade has run
 * out. Mix sums the voices into the buffer and then passes the sum through Limit, whose envelope
 * carries over from call to call. Nothing here locks, so calls on one mixer must not overlap
 * between threads.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The limiter: a level follower that rises in about 1 ms and falls in about 150 ms pulls the mix
// down to `kLimitLevel`; whatever still gets through above `kKnee` is bent smoothly towards 1.
constexpr float kLimitLevel = 0.8f;
constexpr float kKnee = 0.8f;
// Share of the gap to the new level closed per sample: about 0.022 rising and 0.00015 falling, so
// a rise covers some 63% of its step in 44 samples.
const float kFollowUp = 1.0f - std::exp(-1.0f / (0.001f * AudioClip::kSampleRate));
const float kFollowDown = 1.0f - std::exp(-1.0f / (0.15f * AudioClip::kSampleRate));

// Fading voices kept beyond the playing ones; past this the oldest fade is cut short.
constexpr std::size_t kMaxFading = 16;

float SoftClip(float x) {
  const float size = std::abs(x);
  if (size <= kKnee) return x;
  // The curve leaves the knee with slope 1, so it joins the straight part without a corner. An
  // input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((size - kKnee) / (1.0f - kKnee));
  return std::copysign(std::min(bent, 1.0f), x);
}

}  // namespace

float AudioMixer::ClampPitch(float pitch) {
  // Clamping would let a NaN through and poison the voice's position. Infinities also become 1
  // here, not the nearest limit.
  if (!std::isfinite(pitch)) return 1;
  return std::clamp(pitch, kMinPitch, kMaxPitch);
}

std::int64_t AudioMixer::PlayedFrames(std::size_t length, float pitch) {
  // Rounded up because MixVoice gives a frame for each position below the length: 5 samples at
  // pitch 2 are read at 0, 2 and 4, so 3 frames.
  return std::int64_t(std::ceil(double(length) / double(ClampPitch(pitch))));
}

AudioMixer::VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, float pitch,
                                      float volume, bool loop) {
  if (!clip || clip->samples.empty()) return 0;
  while (playingCount() >= kMaxVoices) {
    // The search can't fail while the count is at the limit, and Release lowers the count, so the
    // loop ends.
    auto oldest = std::find_if(voices_.begin(), voices_.end(),
                               [](const Voice& voice) { return voice.id != 0; });
    Release(*oldest);
  }
  std::size_t fading = voices_.size() - playingCount();
  for (auto it = voices_.begin(); fading > kMaxFading && it != voices_.end();) {
    if (it->id == 0) {
      it = voices_.erase(it);
      --fading;
    } else {
      ++it;
    }
  }
  Voice voice;
  voice.id = nextId_++;
  voice.clip = std::move(clip);
  voice.step = ClampPitch(pitch);
  // Gain starts equal to volume, so the first block plays at the right level and doesn't ramp from
  // the default of 1.
  voice.volume = voice.gain = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  voice.loop = loop;
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
  // Fading voices all carry id 0, so without this test a lookup of "no voice" could return one of
  // them.
  if (voice == 0) return nullptr;
  for (Voice& at : voices_) {
    if (at.id == voice) return &at;
  }
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
  return const_cast<AudioMixer*>(this)->Find(voice);
}

void AudioMixer::Release(Voice& voice) {
  voice.id = 0;
  voice.release = kReleaseFrames;
}

void AudioMixer::Stop(VoiceId voice) {
  if (Voice* found = Find(voice)) Release(*found);
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  return Find(voice) != nullptr;
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
  if (Voice* found = Find(voice)) {
    // Only the target moves; MixVoice brings the gain up to it.
    found->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  }
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  if (Voice* found = Find(voice)) found->loop = loop;
}

std::size_t AudioMixer::playingCount() const {
  return std::size_t(std::count_if(voices_.begin(), voices_.end(),
                                   [](const Voice& voice) { return voice.id != 0; }));
}

bool AudioMixer::MixVoice(Voice& voice, float* out, std::size_t frames) {
  const std::vector<float>& samples = voice.clip->samples;
  const std::size_t length = samples.size();
  const double end = double(length);
  const bool fading = voice.id == 0;
  float gain = voice.gain;
  // Equal steps over the block: from 0.2 to 1.0 in 400 frames is 0.002 a frame.
  const float ramp = frames > 0 ? (voice.volume - gain) / float(frames) : 0.0f;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    if (voice.position >= end) {
      if (!voice.loop) return false;
      // Keeps the overshoot so that the loop stays in time: with 100 samples, position 101.5
      // becomes 1.5. The check comes before the read, which keeps the index inside the clip.
      voice.position = std::fmod(voice.position, end);
    }
    gain += ramp;
    float level = gain;
    if (fading) {
      if (voice.release <= 0) return false;
      level *= float(voice.release) / float(kReleaseFrames);
      --voice.release;
    }
    const auto index = std::size_t(voice.position);
    const auto fraction = float(voice.position - double(index));
    const float here = samples[index];
    // The last sample blends into the first one when looping, otherwise into silence.
    const float next = index + 1 < length ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
    out[frame] += (here + (next - here) * fraction) * level;
    voice.position += voice.step;
  }
  voice.gain = voice.volume;
  if (fading && voice.release <= 0) return false;
  // A voice that used up its clip in this block is dropped now, so IsPlaying turns false without
  // waiting for another mix. A loop past its end is kept and wraps on the next call.
  return voice.loop || voice.position < end;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
  std::fill(out, out + frames, 0.0f);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](Voice& voice) { return !MixVoice(voice, out, frames); }),
                voices_.end());
  Limit(out, frames);
}

void AudioMixer::Skip(std::int64_t frames) {
  if (frames <= 0) return;
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](Voice& voice) {
                                 voice.gain = voice.volume;
                                 if (voice.id == 0) {
                                   // The cap keeps the count within int; it far exceeds any fade,
                                   // so a longer skip ends the fade just the same.
                                   voice.release -= int(std::min<std::int64_t>(frames, 1 << 20));
                                   return voice.release <= 0;
                                 }
                                 const double end = double(voice.clip->samples.size());
                                 voice.position += double(frames) * voice.step;
                                 if (voice.position < end) return false;
                                 if (!voice.loop) return true;
                                 voice.position = std::fmod(voice.position, end);
                                 return false;
                               }),
                voices_.end());
  // A long silence lets the limiter recover fully.
  envelope_ *= std::pow(1.0f - kFollowDown, float(std::min<std::int64_t>(frames, 1 << 20)));
}

void AudioMixer::Limit(float* out, std::size_t frames) {
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const float size = std::abs(out[frame]);
    envelope_ += (size - envelope_) * (size > envelope_ ? kFollowUp : kFollowDown);
    // An envelope of 1.6 halves the sample. A sudden peak outruns the envelope for a moment, and
    // SoftClip catches what remains.
    const float gain = envelope_ > kLimitLevel ? kLimitLevel / envelope_ : 1.0f;
    out[frame] = SoftClip(out[frame] * gain);
  }
}

AudioClip AudioMixer::Render(const AudioClip& clip, float pitch) {
  AudioMixer mixer;
  mixer.Start(std::make_shared<const AudioClip>(clip), pitch, 1, false);
  AudioClip result;
  result.name = clip.name;
  // Sized to the voice's exact life, so one Mix call plays it whole. An empty clip starts no voice
  // and gives an empty result.
  result.samples.resize(std::size_t(PlayedFrames(clip.samples.size(), pitch)));
  mixer.Mix(result.samples.data(), result.samples.size());
  return result;
}

}  // namespace engine
