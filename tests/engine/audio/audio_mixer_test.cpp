/*
 * Drives the mixer with generated clips and checks the frames it returns and the voices it still
 * reports as playing. No sound device is involved: time passes only through Mix and Skip, so a
 * test decides exactly how many frames go by. A typical test follows a voice id from Start through
 * those calls to IsPlaying, while Render gives the same pitch change as a finished clip.
 */
#include "engine/audio/audio_mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/sound_synth.hpp"

namespace engine {
namespace {

// The sign flips every 50 samples, starting negative: samples 0 to 49 are -level and 50 to 99 are
// +level.
std::shared_ptr<const AudioClip> Square(float seconds, float level) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "square";
  const auto length = std::size_t(seconds * AudioClip::kSampleRate);
  for (std::size_t i = 0; i < length; ++i) clip->samples.push_back((i / 50) % 2 ? level : -level);
  return clip;
}

// Mixes in steps of `chunk` frames until the voice ends; the frames it lasted.
std::int64_t FramesUntilEnd(AudioMixer& mixer, AudioMixer::VoiceId voice, std::size_t chunk) {
  std::vector<float> out(chunk);
  std::int64_t frames = 0;
  // The limit of ten seconds of frames ends the loop for a voice that never finishes. The result
  // is a multiple of chunk, so a chunk of 1 gives the exact frame count.
  while (mixer.IsPlaying(voice) && frames < 10 * AudioClip::kSampleRate) {
    mixer.Mix(out.data(), chunk);
    frames += std::int64_t(chunk);
  }
  return frames;
}

TEST(AudioMixer, PitchScalesTheDurationAndOutOfRangePitchesAreClamped) {
  const AudioClip hit = SoundSynth::Make("hit");
  const auto length = hit.samples.size();
  struct Case {
    float pitch;
    double factor;
  };
  // The factor is one over the pitch really used: 8 gives 0.5, so it counts as 2, and 0.01 gives
  // 4, so it counts as 0.25. NAN needs its own case because a plain range comparison is false for
  // it.
  for (const Case& c : {Case{1, 1}, Case{2, 0.5}, Case{0.5f, 2}, Case{0.25f, 4}, Case{8, 0.5},
                        Case{0.01f, 4}, Case{NAN, 1}}) {
    SCOPED_TRACE(c.pitch);
    EXPECT_NEAR(double(AudioMixer::Render(hit, c.pitch).samples.size()), length * c.factor, 1.0);
    AudioMixer mixer;
    const auto voice = mixer.Start(std::make_shared<const AudioClip>(hit), c.pitch, 1, false);
    EXPECT_NEAR(double(FramesUntilEnd(mixer, voice, 1)), length * c.factor, 1.0);
  }
  // Pitch 2 is the same sound an octave up: every other sample of the original.
  const AudioClip octave = AudioMixer::Render(hit, 2);
  for (std::size_t i = 0; i < octave.samples.size(); i += 97) {
    EXPECT_NEAR(octave.samples[i], hit.samples[2 * i], 1e-6f) << i;
  }
}

TEST(AudioMixer, ThirtyTwoLoudVoicesStayWithinFullScale) {
  AudioMixer mixer;
  // The pitches run from 1 to 1.3, so the squares drift against each other. With all 31 in step
  // they would add up to 31 * 0.95 = 29.45, far above full scale.
  for (int i = 0; i < 31; ++i) mixer.Start(Square(0.5f, 0.95f), 1 + 0.01f * i, 1, true);
  mixer.Start(std::make_shared<const AudioClip>(SoundSynth::Make("explosion")), 1, 1, true);
  std::vector<float> out(4096);
  float peak = 0;
  for (int block = 0; block < 20; ++block) {
    mixer.Mix(out.data(), out.size());
    for (float sample : out) {
      ASSERT_TRUE(std::isfinite(sample));
      ASSERT_LE(std::abs(sample), 1.0f);
      peak = std::max(peak, std::abs(sample));
    }
  }
  EXPECT_GT(peak, 0.5f);  // limited, not silenced
}

TEST(AudioMixer, StartingBeyondTheCapDropsTheOldestVoice) {
  AudioMixer mixer;
  std::vector<AudioMixer::VoiceId> voices;
  for (std::size_t i = 0; i < AudioMixer::kMaxVoices + 2; ++i) {
    voices.push_back(mixer.Start(Square(0.5f, 0.1f), 1, 1, false));
  }
  EXPECT_EQ(mixer.playingCount(), AudioMixer::kMaxVoices);
  EXPECT_FALSE(mixer.IsPlaying(voices[0]));
  EXPECT_FALSE(mixer.IsPlaying(voices[1]));
  EXPECT_TRUE(mixer.IsPlaying(voices[2]));
  EXPECT_TRUE(mixer.IsPlaying(voices.back()));
}

TEST(AudioMixer, StoppingFadesOutWithinFiveMillisecondsInsteadOfCutting) {
  AudioMixer mixer;
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(AudioClip::kSampleRate, 0.5f);  // a steady level shows the fade
  const auto voice = mixer.Start(clip, 1, 1, false);
  std::vector<float> out(64);
  mixer.Mix(out.data(), out.size());
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  // The extra 64 frames lie beyond the release, so the last sample has to be exactly zero.
  std::vector<float> tail(AudioMixer::kReleaseFrames + 64);
  mixer.Mix(tail.data(), tail.size());
  EXPECT_NEAR(tail[0], out.back(), 0.01f);
  for (std::size_t i = 1; i < tail.size(); ++i) EXPECT_LE(tail[i], tail[i - 1]) << i;
  EXPECT_EQ(tail.back(), 0.0f);
}

TEST(AudioMixer, SkippingAdvancesVoicesLikeMixing) {
  AudioMixer mixer;
  const auto clip = Square(0.1f, 0.5f);
  const auto once = mixer.Start(clip, 1, 1, false);
  const auto looped = mixer.Start(clip, 1, 1, true);
  // One frame short of the end the voice still counts as playing, and the single frame after that
  // ends it.
  mixer.Skip(std::int64_t(clip->samples.size()) - 1);
  EXPECT_TRUE(mixer.IsPlaying(once));
  mixer.Skip(1);
  EXPECT_FALSE(mixer.IsPlaying(once));
  mixer.Skip(std::int64_t(clip->samples.size()) * 1000);
  EXPECT_TRUE(mixer.IsPlaying(looped));
  // A null clip and a clip without samples both get id 0 instead of a voice.
  EXPECT_EQ(mixer.Start(nullptr, 1, 1, false), 0u);
  EXPECT_EQ(mixer.Start(std::make_shared<const AudioClip>(), 1, 1, false), 0u);
}

}  // namespace
}  // namespace engine
