/*
 * Checks when a sound source starts, ends and falls silent, by stepping a whole engine frame by
 * frame. The fixture joins an engine, an audio system and one source on one object; a test sets
 * the source's fields, calls Play or Stop, lets Run pass time, then reads isPlaying or the
 * system's playingCount. The last test leaves the audio system out.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    engine_.log().SetEcho(false);
    audio_ = &engine_.AddSystem(std::make_unique<AudioSystem>());
    object_ = &engine_.scene().CreateObject("sfx");
    source_ = &object_->AddComponent<AudioSource>();
    source_->clip = "brick-break";
  }

  // Runs frames until `seconds` of real time have passed.
  void Run(double seconds) {
    // Whole frames only, so up to one frame more than asked may pass. The 1e-9 absorbs rounding in
    // the sum, so that 3 * kFrame gives three frames and not a fourth.
    for (double passed = 0; passed + 1e-9 < seconds; passed += kFrame) engine_.Frame(kFrame);
  }
  // Needs a clip that is in the bank: Clip returns null for others.
  double Length() const { return audio_->Clip(source_->clip)->duration(); }

  Engine engine_;
  AudioSystem* audio_ = nullptr;
  GameObject* object_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysForItsLengthOverPitchInRealTimeWhateverTheTimeScale) {
  struct Case {
    float pitch;
    float timeScale;
  };
  for (const Case& c :
       {Case{1, 1}, Case{2, 1}, Case{0.5f, 1}, Case{1, 0}, Case{1, 0.05f}, Case{1.5f, 5}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", time scale " << c.timeScale);
    engine_.time().timeScale = c.timeScale;
    source_->pitch = c.pitch;
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    const double lasts = Length() / c.pitch;
    // Run may overshoot by almost a frame, so this stops one to two frames before the end. The
    // three frames below then land one to two frames past it.
    Run(lasts - 2 * kFrame);
    EXPECT_TRUE(source_->isPlaying());
    Run(3 * kFrame);
    EXPECT_FALSE(source_->isPlaying());
  }
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheBeginning) {
  source_->Play();
  Run(Length() / 2);
  source_->Play();
  // About one and a half lengths have passed since the first Play, so without a restart the sound
  // would be over.
  Run(Length() - 2 * kFrame);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(audio_->playingCount(), 1u);
  Run(3 * kFrame);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, StopAndLooping) {
  source_->loop = true;
  source_->Play();
  Run(3 * Length());
  EXPECT_TRUE(source_->isPlaying());
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  source_->Stop();  // stopping twice is harmless
  // Switching looping off while playing lets the current pass finish.
  source_->Play();
  Run(Length() / 2);
  source_->loop = false;
  Run(Length());
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsTheSound) {
  source_->Play();
  object_->SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();  // an inactive source does not play
  EXPECT_FALSE(source_->isPlaying());
  object_->SetActive(true);
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  engine_.scene().Destroy(*object_);
  // Destroy takes effect during a frame. After it source_ and object_ dangle, so the system is
  // asked instead.
  engine_.Frame(kFrame);
  EXPECT_EQ(audio_->playingCount(), 0u);
}

TEST_F(AudioSourceTest, AClipMissingFromTheBankPlaysNothingAndIsLogged) {
  source_->clip = "fanfare";
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(engine_.log().Contains("Sound clip not found: \"fanfare\""));
}

TEST(AudioSourceWithoutSystem, StaysSilent) {
  Engine engine;
  auto& source = engine.scene().CreateObject("sfx").AddComponent<AudioSource>();
  source.clip = "pop";
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine
