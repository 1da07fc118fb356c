/*
 * Checks the synthesized sound effects, both through the audio system's bank and straight from
 * SoundSynth. One test measures each clip for length, loudness and soft ends; the other makes
 * clips twice to show that the result depends on the name alone.
 */
#include "engine/audio/sound_synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.hpp"

namespace engine {
namespace {

// The largest distance from zero on either side; 0 for no samples.
float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

TEST(SoundSynth, EveryEffectIsInTheBankShortQuietAtItsEndsAndBelowClipping) {
  // Compared as a vector, so the order counts too: a new effect must be added here at the place
  // where Names lists it.
  const std::vector<std::string> expected = {"pop",       "hit",     "brick-break", "ball-break",
                                             "ball-lost", "reflect", "explosion",   "shot",
                                             "pick",      "pick-up", "star",        "click"};
  EXPECT_EQ(SoundSynth::Names(), expected);
  AudioSystem audio;
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    const AudioClip* clip = audio.Clip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    // Stops the test on a tiny clip, since front, back and the indexing below need samples.
    ASSERT_GT(clip->samples.size(), 100u);
    EXPECT_LT(clip->duration(), 1.0);
    const float peak = Peak(clip->samples);
    EXPECT_LT(peak, 0.9f);
    EXPECT_GT(peak, 0.2f);  // audible next to the others
    // No jump at either end: the first and last millisecond stay near silence.
    const std::size_t edge = AudioClip::kSampleRate / 1000;
    EXPECT_LT(std::abs(clip->samples.front()), 0.01f);
    EXPECT_LT(std::abs(clip->samples.back()), 0.01f);
    for (std::size_t i = 0; i < edge / 4; ++i) {
      EXPECT_LT(std::abs(clip->samples[i]), 0.05f) << "sample " << i;
      EXPECT_LT(std::abs(clip->samples[clip->samples.size() - 1 - i]), 0.05f) << "from end " << i;
    }
  }
}

TEST(SoundSynth, ClipsAreTheSameOnEveryRunAndUnknownNamesAreEmpty) {
  for (const std::string& name : SoundSynth::Names()) {
    EXPECT_EQ(SoundSynth::Make(name).samples, SoundSynth::Make(name).samples) << name;
  }
  // Noisy effects differ from each other: each has its own seed.
  EXPECT_NE(SoundSynth::Make("brick-break").samples, SoundSynth::Make("ball-break").samples);
  // An unknown name still gives a clip carrying that name, just without samples.
  const AudioClip unknown = SoundSynth::Make("trumpet");
  EXPECT_EQ(unknown.name, "trumpet");
  EXPECT_TRUE(unknown.samples.empty());
}

}  // namespace
}  // namespace engine
