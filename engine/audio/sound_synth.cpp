#include "engine/audio/sound_synth.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/audio/synth_noise.hpp"

namespace engine {
namespace {

constexpr float kRate = float(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

// Every clip fades in over this long and out over at most this long, in seconds, so that no
// clip starts or stops on a jump.
constexpr float kFadeIn = 0.001f;
constexpr float kFadeOut = 0.012f;

using Samples = std::vector<float>;

Samples Silence(float seconds) {
  return Samples(std::size_t(seconds * kRate), 0.0f);
}

/// One sine partial: starts at `start` seconds, glides exponentially from `from` to `to` Hz over
/// `glide` seconds, rises over `attack` seconds and decays with time constant `decay`.
struct Tone {
  float start = 0;
  float from = 440;
  float to = 440;
  float glide = 0.1f;
  float amplitude = 1;
  float attack = 0.002f;
  float decay = 0.05f;
  /// Frequency modulation: the modulator runs at `fmRatio` × the carrier, with an index that
  /// falls from `fmIndex` to `fmIndexEnd` with time constant `fmDecay`.
  float fmRatio = 0;
  float fmIndex = 0;
  float fmIndexEnd = 0;
  float fmDecay = 0.05f;
};

float Attack(float t, float attack) {
  if (attack <= 0 || t >= attack) return 1;
  return 0.5f - 0.5f * std::cos(kPi * t / attack);
}

void Add(Samples& out, const Tone& tone) {
  const auto first = std::size_t(std::max(0.0f, tone.start) * kRate);
  double phase = 0;
  double modPhase = 0;
  for (std::size_t i = first; i < out.size(); ++i) {
    const float t = float(i - first) / kRate;
    const float envelope = tone.amplitude * Attack(t, tone.attack) * std::exp(-t / tone.decay);
    if (envelope < 1e-5f && t > tone.attack) break;
    const float glide = std::min(1.0f, t / std::max(tone.glide, 1e-4f));
    const float frequency = tone.from * std::pow(tone.to / tone.from, glide);
    float modulation = 0;
    if (tone.fmRatio > 0) {
      const float index =
          tone.fmIndexEnd + (tone.fmIndex - tone.fmIndexEnd) * std::exp(-t / tone.fmDecay);
      modulation = index * std::sin(float(modPhase));
      modPhase += kTwoPi * frequency * tone.fmRatio / kRate;
    }
    out[i] += envelope * std::sin(float(phase) + modulation);
    phase += kTwoPi * frequency / kRate;
  }
}

/// Zero-delay-feedback state-variable filter; stays stable while its cutoff moves.
class Filter {
 public:
  enum class Mode { kLow, kBand, kHigh };
  Filter(Mode mode, float q) : mode_(mode), k_(1.0f / q) {}

  float Process(float input, float cutoff) {
    const float g = std::tan(kPi * std::clamp(cutoff, 20.0f, kRate * 0.45f) / kRate);
    const float a1 = 1.0f / (1.0f + g * (g + k_));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = input - ic2_;
    const float v1 = a1 * ic1_ + a2 * v3;
    const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (mode_) {
      case Mode::kLow:
        return v2;
      case Mode::kBand:
        return v1;
      case Mode::kHigh:
        break;
    }
    return input - k_ * v1 - v2;
  }

 private:
  Mode mode_;
  float k_;
  float ic1_ = 0;
  float ic2_ = 0;
};

/// Filtered noise from `start` seconds: the cutoff glides exponentially from `from` to `to` Hz
/// over `glide` seconds; the level rises over `attack` and decays with time constant `decay`.
struct Noise {
  Filter::Mode mode = Filter::Mode::kBand;
  float q = 1;
  float start = 0;
  float from = 2000;
  float to = 2000;
  float glide = 0.1f;
  float amplitude = 1;
  float attack = 0.002f;
  float decay = 0.05f;
};

void Add(Samples& out, const Noise& noise, SynthNoise& random) {
  Filter filter(noise.mode, noise.q);
  const auto first = std::size_t(std::max(0.0f, noise.start) * kRate);
  for (std::size_t i = first; i < out.size(); ++i) {
    const float t = float(i - first) / kRate;
    const float envelope = noise.amplitude * Attack(t, noise.attack) * std::exp(-t / noise.decay);
    if (envelope < 1e-5f && t > noise.attack) break;
    const float glide = std::min(1.0f, t / std::max(noise.glide, 1e-4f));
    const float cutoff = noise.from * std::pow(noise.to / noise.from, glide);
    out[i] += envelope * filter.Process(random.White(), cutoff);
  }
}

/// `count` tiny glassy pings at random times in [start, end) seconds and random pitches in
/// [low, high) Hz: the shards of something breaking.
void AddShards(Samples& out, SynthNoise& random, int count, float start, float end, float low,
               float high, float amplitude) {
  for (int n = 0; n < count; ++n) {
    Tone ping;
    ping.start = random.Range(start, end);
    ping.from = ping.to = random.Range(low, high);
    ping.amplitude = amplitude * random.Range(0.5f, 1.0f);
    ping.attack = 0.0015f;
    ping.decay = random.Range(0.006f, 0.014f);
    Add(out, ping);
  }
}

/// Softens the top end above `cutoff` Hz, removes any offset, scales the clip to `peak` and
/// applies the fades.
void Finish(Samples& out, float peak, float cutoff) {
  Filter soften(Filter::Mode::kLow, 0.707f);
  for (float& sample : out) sample = soften.Process(sample, cutoff);
  // One-pole high-pass at about 20 Hz: filtered noise can leave a slow offset.
  const float pole = std::exp(-kTwoPi * 20.0f / kRate);
  float previousIn = 0;
  float previousOut = 0;
  for (float& sample : out) {
    const float filtered = sample - previousIn + pole * previousOut;
    previousIn = sample;
    previousOut = filtered;
    sample = filtered;
  }
  float largest = 0;
  for (float sample : out) largest = std::max(largest, std::abs(sample));
  if (largest > 0) {
    for (float& sample : out) sample *= peak / largest;
  }
  const auto fadeIn = std::min(out.size(), std::size_t(kFadeIn * kRate));
  for (std::size_t i = 0; i < fadeIn; ++i) out[i] *= 0.5f - 0.5f * std::cos(kPi * i / fadeIn);
  const auto fadeOut = std::min(out.size() / 4, std::size_t(kFadeOut * kRate));
  for (std::size_t i = 0; i < fadeOut; ++i) {
    out[out.size() - fadeOut + i] *= 0.5f + 0.5f * std::cos(kPi * float(i + 1) / fadeOut);
  }
}

// The effects. Each builds its samples and leaves the fades and the level to Finish.

/// A bubble popping: a sine gliding quickly upwards.
Samples Pop(SynthNoise&) {
  Samples out = Silence(0.1f);
  Add(out, Tone{.from = 260, .to = 820, .glide = 0.04f, .attack = 0.002f, .decay = 0.025f});
  Add(out, Tone{.from = 520,
                .to = 1640,
                .glide = 0.04f,
                .amplitude = 0.2f,
                .attack = 0.002f,
                .decay = 0.015f});
  return out;
}

/// A soft wooden tock: a short mid tone with a touch of bright noise on top.
Samples Hit(SynthNoise& random) {
  Samples out = Silence(0.12f);
  Add(out, Tone{.from = 640, .to = 560, .glide = 0.05f, .attack = 0.001f, .decay = 0.03f});
  Add(out, Tone{.from = 1290,
                .to = 1130,
                .glide = 0.05f,
                .amplitude = 0.25f,
                .attack = 0.001f,
                .decay = 0.014f});
  Add(out, Noise{.q = 1.2f, .from = 2600, .to = 1800, .amplitude = 0.9f, .decay = 0.005f}, random);
  return out;
}

/// Glass cracking: a bright noise burst, inharmonic ringing partials and a few shards.
Samples BrickBreak(SynthNoise& random) {
  Samples out = Silence(0.28f);
  Add(out, Noise{.q = 1.4f, .from = 4200, .to = 1500, .glide = 0.15f, .decay = 0.045f}, random);
  const float partials[][3] = {
      {1320, 0.3f, 0.07f}, {2090, 0.22f, 0.055f}, {2970, 0.16f, 0.04f}, {3710, 0.1f, 0.03f}};
  for (const auto& [frequency, amplitude, decay] : partials) {
    Add(out, Tone{.from = frequency,
                  .to = frequency,
                  .amplitude = amplitude,
                  .attack = 0.001f,
                  .decay = decay});
  }
  Add(out, Tone{.from = 200, .to = 150, .amplitude = 0.35f, .attack = 0.002f, .decay = 0.02f});
  AddShards(out, random, 7, 0.005f, 0.12f, 1800, 4200, 0.25f);
  return out;
}

/// The ball shattering: a falling tone under a noise sweep and a spray of shards.
Samples BallBreak(SynthNoise& random) {
  Samples out = Silence(0.45f);
  Add(out, Noise{.q = 1.2f, .from = 3200, .to = 600, .glide = 0.3f, .decay = 0.09f}, random);
  Add(out, Tone{.from = 520, .to = 170, .glide = 0.3f, .amplitude = 0.5f, .decay = 0.12f});
  AddShards(out, random, 10, 0.005f, 0.25f, 2000, 5000, 0.3f);
  return out;
}

/// A lost ball: two soft notes falling a fourth, then a fifth, each sliding down a little.
Samples BallLost(SynthNoise&) {
  Samples out = Silence(0.75f);
  const float notes[][2] = {{587.3f, 554.4f}, {392.0f, 349.2f}};
  for (int n = 0; n < 2; ++n) {
    const float start = 0.16f * float(n);
    const float decay = n == 1 ? 0.2f : 0.1f;
    Add(out, Tone{.start = start,
                  .from = notes[n][0],
                  .to = notes[n][1],
                  .glide = 0.25f,
                  .amplitude = 0.6f,
                  .attack = 0.008f,
                  .decay = decay,
                  .fmRatio = 1,
                  .fmIndex = 0.9f,
                  .fmIndexEnd = 0.1f,
                  .fmDecay = 0.08f});
    Add(out, Tone{.start = start,
                  .from = notes[n][0] / 2,
                  .to = notes[n][1] / 2,
                  .glide = 0.25f,
                  .amplitude = 0.3f,
                  .attack = 0.01f,
                  .decay = decay});
  }
  return out;
}

/// A metallic ting: an FM bell whose brightness fades faster than its level.
Samples Reflect(SynthNoise&) {
  Samples out = Silence(0.3f);
  Add(out, Tone{.from = 1180,
                .to = 1180,
                .attack = 0.001f,
                .decay = 0.075f,
                .fmRatio = 1.41f,
                .fmIndex = 2.2f,
                .fmIndexEnd = 0.3f,
                .fmDecay = 0.03f});
  Add(out, Tone{.from = 3257, .to = 3257, .amplitude = 0.12f, .attack = 0.001f, .decay = 0.03f});
  return out;
}

/// A muffled blast: a falling low thump, low-passed noise closing down and a long rumble.
Samples Explosion(SynthNoise& random) {
  Samples out = Silence(0.8f);
  Add(out, Tone{.from = 110, .to = 38, .glide = 0.25f, .amplitude = 0.8f, .decay = 0.12f});
  Add(out,
      Noise{.mode = Filter::Mode::kLow,
            .q = 0.8f,
            .from = 2500,
            .to = 150,
            .glide = 0.5f,
            .amplitude = 1.4f,
            .attack = 0.004f,
            .decay = 0.16f},
      random);
  Add(out,
      Noise{.mode = Filter::Mode::kLow,
            .q = 0.7f,
            .from = 320,
            .to = 200,
            .glide = 0.6f,
            .amplitude = 1.2f,
            .attack = 0.02f,
            .decay = 0.22f},
      random);
  return out;
}

/// A small laser: a tone diving from high to low with a soft odd harmonic.
Samples Shot(SynthNoise& random) {
  Samples out = Silence(0.16f);
  Add(out, Tone{.from = 1700, .to = 380, .glide = 0.12f, .attack = 0.0015f, .decay = 0.045f});
  Add(out, Tone{.from = 5100,
                .to = 1140,
                .glide = 0.12f,
                .amplitude = 0.12f,
                .attack = 0.0015f,
                .decay = 0.03f});
  Add(out, Noise{.q = 1, .from = 3000, .to = 3000, .amplitude = 0.5f, .decay = 0.008f}, random);
  return out;
}

/// A water drop: a bright sine gliding upwards. It is played two octaves to one below this, so
/// it is made high and short.
Samples Pick(SynthNoise&) {
  Samples out = Silence(0.14f);
  Add(out, Tone{.from = 1600, .to = 2600, .glide = 0.06f, .attack = 0.002f, .decay = 0.04f});
  Add(out, Tone{.from = 3200,
                .to = 5200,
                .glide = 0.06f,
                .amplitude = 0.12f,
                .attack = 0.002f,
                .decay = 0.02f});
  return out;
}

/// A rising major arpeggio, C E G C.
Samples PickUp(SynthNoise&) {
  Samples out = Silence(0.48f);
  const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
  for (int n = 0; n < 4; ++n) {
    const float start = 0.07f * float(n);
    const float decay = n == 3 ? 0.12f : 0.08f;
    Add(out, Tone{.start = start,
                  .from = notes[n],
                  .to = notes[n],
                  .amplitude = 0.6f,
                  .attack = 0.003f,
                  .decay = decay});
    Add(out, Tone{.start = start,
                  .from = 2 * notes[n],
                  .to = 2 * notes[n],
                  .amplitude = 0.15f,
                  .attack = 0.003f,
                  .decay = decay * 0.5f});
  }
  return out;
}

/// A bright chime: two bell notes a fifth apart and a little sparkle.
Samples Star(SynthNoise& random) {
  Samples out = Silence(0.7f);
  const float notes[] = {1318.5f, 1975.5f};
  for (int n = 0; n < 2; ++n) {
    const float start = 0.06f * float(n);
    Add(out, Tone{.start = start,
                  .from = notes[n],
                  .to = notes[n],
                  .amplitude = 0.5f,
                  .attack = 0.002f,
                  .decay = 0.2f,
                  .fmRatio = 2.0f,
                  .fmIndex = 0.8f,
                  .fmIndexEnd = 0.05f,
                  .fmDecay = 0.08f});
    Add(out, Tone{.start = start,
                  .from = 2 * notes[n],
                  .to = 2 * notes[n],
                  .amplitude = 0.12f,
                  .attack = 0.002f,
                  .decay = 0.09f});
  }
  AddShards(out, random, 5, 0.02f, 0.3f, 4000, 6000, 0.08f);
  return out;
}

/// A soft tick for buttons.
Samples Click(SynthNoise& random) {
  Samples out = Silence(0.05f);
  Add(out, Tone{.from = 1900, .to = 1900, .attack = 0.0006f, .decay = 0.006f});
  Add(out, Tone{.from = 950, .to = 950, .amplitude = 0.4f, .attack = 0.0006f, .decay = 0.01f});
  Add(out, Noise{.q = 1, .from = 4000, .to = 4000, .amplitude = 0.6f, .decay = 0.002f}, random);
  return out;
}

struct Effect {
  std::function<Samples(SynthNoise&)> make;
  /// Peak level of the finished clip, full scale 1.
  float peak;
  /// Above this, in Hz, the clip is rolled off: noise is kept from hissing, and a clip played
  /// at a high pitch from aliasing.
  float cutoff = 10000;
};

const std::map<std::string, Effect>& Effects() {
  static const std::map<std::string, Effect> effects = {
      {"pop", {Pop, 0.5f}},
      {"hit", {Hit, 0.5f}},
      {"brick-break", {BrickBreak, 0.6f, 7000}},
      {"ball-break", {BallBreak, 0.55f, 7000}},
      {"ball-lost", {BallLost, 0.5f}},
      {"reflect", {Reflect, 0.45f}},
      {"explosion", {Explosion, 0.7f, 5000}},
      {"shot", {Shot, 0.4f}},
      {"pick", {Pick, 0.45f}},
      {"pick-up", {PickUp, 0.5f}},
      {"star", {Star, 0.5f}},
      {"click", {Click, 0.35f}},
  };
  return effects;
}

}  // namespace

const std::vector<std::string>& SoundSynth::Names() {
  static const std::vector<std::string> names = {
      "pop",       "hit",  "brick-break", "ball-break", "ball-lost", "reflect",
      "explosion", "shot", "pick",        "pick-up",    "star",      "click"};
  return names;
}

AudioClip SoundSynth::Make(const std::string& name) {
  AudioClip clip;
  clip.name = name;
  auto it = Effects().find(name);
  if (it == Effects().end()) return clip;
  SynthNoise random(name);
  clip.samples = it->second.make(random);
  Finish(clip.samples, it->second.peak, it->second.cutoff);
  return clip;
}

}  // namespace engine
