#include "engine/audio/audio_system.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"

namespace engine {
namespace {

TEST(AudioSystem, KeepsTheDeviceQueueBetweenItsMarks) {
  // SDL's dummy driver takes queued sound at the real rate without any hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  engine.log().SetEcho(false);
  auto& audio = engine.AddSystem(std::make_unique<AudioSystem>());
  if (!audio.OpenDevice()) GTEST_SKIP() << "no dummy sound driver: " << audio.deviceError();
  auto& source = engine.scene().CreateObject("sfx").AddComponent<AudioSource>();
  source.clip = "explosion";
  source.Play();
  const double low = double(AudioSystem::kQueueLow) / AudioClip::kSampleRate;
  const double high = double(AudioSystem::kQueueHigh) / AudioClip::kSampleRate;
  // Frames of any length, a stall among them: right after each the queue is within its marks
  // (the driver may have taken one period since).
  for (double frame : {1.0 / 60, 1.0 / 60, 0.5, 0.0, 1.0 / 30, 0.001, 1.0 / 60}) {
    engine.Frame(frame);
    EXPECT_LE(audio.queuedSeconds(), high + 1e-6) << frame;
    EXPECT_GE(audio.queuedSeconds(), low - 0.03) << frame;
  }
  audio.CloseDevice();
  EXPECT_FALSE(audio.deviceOpen());
  EXPECT_EQ(audio.queuedSeconds(), 0);
}

TEST(AudioSystem, AddedClipsReplaceBankEntries) {
  AudioSystem audio;
  EXPECT_EQ(audio.Clip("fanfare"), nullptr);
  audio.AddClip(AudioClip{"fanfare", std::vector<float>(100, 0.1f)});
  ASSERT_NE(audio.Clip("fanfare"), nullptr);
  audio.AddClip(AudioClip{"pop", std::vector<float>(7, 0.0f)});
  EXPECT_EQ(audio.Clip("pop")->samples.size(), 7u);
}

}  // namespace
}  // namespace engine
