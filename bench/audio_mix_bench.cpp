/*
 * Measures how long the mixer takes to fill one output buffer; the clips are synthesised and the
 * voices started before the timed loop, so neither counts.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/sound_synth.hpp"

namespace {

// One frame at 60 frames per second: 735 frames of sound from 16 looping voices at mixed pitches.
void BM_MixOneFrameSixteenVoices(benchmark::State& state) {
  engine::AudioMixer mixer;
  const auto& names = engine::SoundSynth::Names();
  for (int i = 0; i < 16; ++i) {
    auto clip = std::make_shared<const engine::AudioClip>(
        engine::SoundSynth::Make(names[std::size_t(i) % names.size()]));
    // The second argument climbs from 0.5 for the first voice to 1.85 for the sixteenth.
    mixer.Start(clip, 0.5f + 0.09f * float(i), 0.8f, true);
  }
  std::vector<float> out(engine::AudioClip::kSampleRate / 60);
  for (auto _ : state) {
    mixer.Mix(out.data(), out.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(out.size()));
}
BENCHMARK(BM_MixOneFrameSixteenVoices);

}  // namespace
