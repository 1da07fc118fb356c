/*
 * The level scene is driven by simulated pointer and key events, and the tests check what pausing,
 * speeding up and muting do to the clock, the overlay, the saved data and the sound sources. Open
 * loads the scene and must come before any helper that looks up an object in it. Press, Release
 * and BackKey feed events and then run a frame, so the effect can be checked on the next line.
 * SceneValues and the engine's clock outlive a scene, which is why several tests check them again
 * after a reload.
 */
#include "flow/play_room_ui.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/autoset_volume.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "playfield/platform.hpp"
#include "state/game_data_manager.hpp"
#include "state/scene_values.hpp"
#include "support/play_field_fixture.hpp"

namespace brickfall {
namespace {

// Only zeros before the first other digit are dropped, so "a010" becomes "Level A-10" and not
// "Level A-1". An empty id gives an empty title, without a bare "Level" in front.
TEST(LevelTitle, PackLetterUpperCaseAndNumberWithoutLeadingZeros) {
  const std::pair<const char*, const char*> cases[] = {
      {"a001", "Level A-1"},   {"a010", "Level A-10"},  // only the leading zeros go
      {"c120", "Level C-120"},                          //
      {"j034", "Level J-34"},  {"", ""},
  };
  for (const auto& [id, title] : cases) EXPECT_EQ(PlayRoomUI::LevelTitle(id), title) << id;
}

/// The play scene with its head-up display, driven by the pointer and the back key.
class PlayRoomUITest : public testing_support::PlayFieldFixture {
 protected:
  void Open() { OpenLevel({BrickAt(-2.2f, 3.45f), BrickAt(2.2f, 3.45f)}); }

  // Throws when the object is missing, so callers can chain on the result and a misspelt name
  // fails with that name in the message.
  engine::GameObject& Named(const std::string& name) {
    engine::GameObject* object = engine_->scene().Find(name);
    if (!object) throw std::runtime_error("no object " + name);
    return *object;
  }
  // Looked up on every call, because some tests load the scene more than once and a stored pointer
  // would outlive its object.
  PlayRoomUI& Controls() { return *engine_->scene().FindComponent<PlayRoomUI>(); }
  engine::GameObject& Overlay() { return *Controls().pauseOverlay.Get(); }

  // Corners 0 and 2 lie opposite each other, so half their sum is the centre: (10, 20) and (110,
  // 60) give (60, 40).
  engine::Vec2 CentreOf(const std::string& name) {
    auto corners = Named(name).GetComponent<engine::RectTransform>()->GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
  // The pointer is moved onto the button before it goes down, as a real one would be. The button
  // stays held until Release, which the speed tests need.
  void Press(const std::string& name) {
    input().Feed(engine::InputEvent::PointerMove(CentreOf(name)));
    input().Feed(engine::InputEvent::PointerDown(CentreOf(name)));
    Frames(1);
  }
  void Release(const std::string& name) {
    input().Feed(engine::InputEvent::PointerUp(CentreOf(name)));
    Frames(1);
  }
  void Tap(const std::string& name) {
    Press(name);
    Release(name);
  }
  // Key down and key up get a frame each, and the key is left released so that the next call is a
  // new press.
  void BackKey() {
    input().Feed(engine::InputEvent::KeyDown("Escape"));
    Frames(1);
    input().Feed(engine::InputEvent::KeyUp("Escape"));
    Frames(1);
  }
  // The dialog stays open, and tests that need it gone find it by its "Popup" tag and destroy it.
  void OpenPopup() {
    engine_->scene().Instantiate(engine_->resources().Template("ui/continue-window"));
    Frames(1);
  }

  // The flag, the clock and the overlay have to agree. Paused and Playing are not opposites: a
  // paused flag over a running clock fails both, and so does double speed.
  bool Paused() {
    return SceneValues::isGamePaused && engine_->time().timeScale == 0 && Overlay().activeSelf();
  }
  bool Playing() {
    return !SceneValues::isGamePaused && engine_->time().timeScale == 1 && !Overlay().activeSelf();
  }
  std::string PauseImage() { return Named("pause-btn").GetComponent<engine::Image>()->sprite.name; }
  std::string AudioImage() { return Named("audio-btn").GetComponent<engine::Image>()->sprite.name; }

  /// The volume of every effects source, by object name.
  std::map<std::string, float> SfxVolumes() {
    std::map<std::string, float> volumes;
    // Results are keyed by name, so two sources of the same name would share one entry. Every
    // tagged object is expected to carry an AudioSource.
    for (engine::GameObject* object : engine_->scene().FindAllWithTag("SFX")) {
      volumes[object->name()] = object->GetComponent<engine::AudioSource>()->volume;
    }
    return volumes;
  }
};

TEST_F(PlayRoomUITest, SetUpShowsTitleHeartsAndTheSavedSoundChoice) {
  GameData data = GameDataManager::LoadData(*engine_);
  data.hearts = 3;
  data.sfxVolume = 0;
  // Saved before Open, because the scene takes its hearts and sound choice from the saved data
  // while it is set up.
  ASSERT_TRUE(GameDataManager::SaveData(*engine_, data));
  Open();
  EXPECT_EQ(Controls().levelTitle->text, "Level A-2");
  EXPECT_EQ(Named("ui-number-of-hearts").GetComponent<engine::TextLabel>()->text, "x3");
  // The set-up runs before the sound button's sprite setter: no press needed to see it.
  EXPECT_EQ(AudioImage(), "muteButton(Clone)");
  EXPECT_EQ(SceneValues::AndroidGoBackActions.size(), 1u);
  EXPECT_TRUE(Playing());
}

TEST_F(PlayRoomUITest, PauseButtonTogglesTheOverlayAndTheClock) {
  Open();
  Tap("pause-btn");
  EXPECT_TRUE(Paused());
  EXPECT_EQ(PauseImage(), "resume(Clone)");
  // The button stays reachable over the overlay.
  Tap("pause-btn");
  EXPECT_TRUE(Playing());
  EXPECT_EQ(PauseImage(), "pause(Clone)");

  Tap("pause-btn");
  Tap("resume-btn");
  EXPECT_TRUE(Playing()) << "the overlay's resume button un-pauses too";
}

TEST_F(PlayRoomUITest, PauseIsRefusedWhileAPopupIsOpenButResumingIsNot) {
  Open();
  OpenPopup();
  // The dialog covers the screen; the back key still clicks the pause button.
  BackKey();
  EXPECT_FALSE(SceneValues::isGamePaused);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 1);
  EXPECT_FALSE(Overlay().activeSelf());

  // Pausing is refused while a popup exists, so this one has to go before the second half can
  // reach the paused state. The popup opened after that shows that only pausing is blocked.
  engine_->scene().Destroy(*engine_->scene().FindWithTag("Popup"));
  Frames(1);
  Tap("pause-btn");
  ASSERT_TRUE(Paused());
  OpenPopup();
  BackKey();
  EXPECT_TRUE(Playing());
}

TEST_F(PlayRoomUITest, BackKeyDoesNotPauseUnderADialogThatBlocksPlay) {
  for (const char* dialog : {"ui/continue-window", "ui/level-complete"}) {
    SCOPED_TRACE(dialog);
    Open();
    engine_->scene().Instantiate(engine_->resources().Template(dialog));
    Frames(1);
    // The dialogs leave different speeds: the continue window keeps 1, while the level-complete
    // window slows the clock to 0.05. The key must leave whatever speed it finds.
    float timeScale = engine_->time().timeScale;
    BackKey();
    EXPECT_FALSE(SceneValues::isGamePaused);
    EXPECT_FALSE(Overlay().activeSelf());
    EXPECT_FLOAT_EQ(engine_->time().timeScale, timeScale);
  }
}

TEST_F(PlayRoomUITest, LosingFocusPausesAndRegainingItDoesNotResume) {
  Open();
  // Only the loss of focus acts. Returning to the game leaves it paused, so the ball does not move
  // before the player is ready.
  engine_->NotifyFocus(false);
  Frames(1);
  EXPECT_TRUE(Paused());
  engine_->NotifyFocus(true);
  Frames(2);
  EXPECT_TRUE(Paused()) << "the player resumes when ready";
  Tap("resume-btn");
  EXPECT_TRUE(Playing());
}

TEST_F(PlayRoomUITest, ThePauseMenuRestartsTheLevelOrLeavesForTheMenu) {
  const std::pair<const char*, const char*> cases[] = {{"restart-level-btn", "LevelRoom"},
                                                       {"pause-menu-btn", "MainMenu"}};
  for (const auto& [button, sceneName] : cases) {
    SCOPED_TRACE(button);
    Open();
    Tap("pause-btn");
    ASSERT_TRUE(Paused());
    Tap(button);
    // The scene changes a moment after the tap. The paused flag and the stopped clock would carry
    // over into it, so leaving has to reset both or the next scene would start frozen.
    Seconds(0.7);
    EXPECT_EQ(engine_->activeSceneName(), sceneName);
    EXPECT_FALSE(SceneValues::isGamePaused);
    EXPECT_FLOAT_EQ(engine_->time().timeScale, 1);
  }
}

TEST_F(PlayRoomUITest, PPausesAndMMutes) {
  Open();
  auto tap = [&](const char* key) {
    input().Feed(engine::InputEvent::KeyDown(key));
    Frames(1);
    input().Feed(engine::InputEvent::KeyUp(key));
    Frames(1);
  };
  tap("P");
  EXPECT_TRUE(Paused());
  tap("P");
  EXPECT_TRUE(Playing());
  tap("M");
  EXPECT_EQ(SceneValues::sfxVolume, 0);
  // The key does the sound button's whole job: it changes the value in memory and writes it to the
  // save as well.
  EXPECT_EQ(GameDataManager::LoadData(*engine_).sfxVolume, 0);
  tap("M");
  EXPECT_EQ(SceneValues::sfxVolume, 1);
}

TEST_F(PlayRoomUITest, BackKeyPausesAndUnpauses) {
  Open();
  BackKey();
  EXPECT_TRUE(Paused());
  BackKey();
  EXPECT_TRUE(Playing());
  EXPECT_EQ(SceneValues::AndroidGoBackActions.size(), 1u) << "the back key never pops";
}

TEST_F(PlayRoomUITest, SpeedButtonDoublesTheSpeedWhileHeld) {
  Open();
  Press("speed-btn");
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 2);
  Release("speed-btn");
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 1);

  // Held while paused: nothing, neither on the press nor on the release.
  Tap("pause-btn");
  Press("speed-btn");
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0);
  // A release that simply set the speed to 1 would start the clock again under the pause overlay.
  Release("speed-btn");
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0);
  Tap("pause-btn");

  // Released while a dialog is open: the speed stays as the dialog found it.
  Press("speed-btn");
  OpenPopup();
  Release("speed-btn");
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 2);
}

TEST_F(PlayRoomUITest, HoldingFRunsFastWhileThePointerSteers) {
  Open();
  // Unlike Tap, this sends one half of a key press at a time, so the test can act while F is held
  // down.
  auto key = [this](bool down) {
    input().Feed(down ? engine::InputEvent::KeyDown("F") : engine::InputEvent::KeyUp("F"));
    Frames(1);
  };
  engine::Button& button = *Named("speed-btn").GetComponent<engine::Button>();
  key(true);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 2);
  EXPECT_TRUE(button.pressed) << "the button shows it";
  // The pointer is free meanwhile: it steers the paddle, which follows it at double speed.
  Paddle().GetComponent<Platform>()->SetActivePursuer(true);
  const engine::Camera& camera = *engine::Camera::Main(engine_->scene());
  // Viewport x runs from 0 to 1, so 0.3 is left of the middle. The paddle therefore has to end at
  // a negative x.
  PointerMove(camera.ViewportToWorldPoint({0.3f, 0.5f, 0}).xy());
  Seconds(0.5);
  EXPECT_LT(Paddle().position().x, -0.5f);
  key(false);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 1);
  EXPECT_FALSE(button.pressed);

  // Key and button together: speed until both let go.
  key(true);
  Press("speed-btn");
  // F is let go while the button is still held, so the speed must stay at 2 until the last of the
  // two is released.
  key(false);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 2);
  Release("speed-btn");
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 1);

  // The same rules as the button: nothing while paused or while a dialog is open.
  Tap("pause-btn");
  key(true);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 0);
  key(false);
  Tap("pause-btn");
  OpenPopup();
  key(true);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 1);
}

TEST_F(PlayRoomUITest, SpeedButtonDoesNothingWhileNotInteractable) {
  Open();
  Named("speed-btn").GetComponent<engine::Button>()->interactable = false;
  // 5 is neither the normal speed nor the doubled one, so a press that set 2 or a release that set
  // 1 would both show.
  engine_->time().timeScale = 5;  // fast forward
  Press("speed-btn");
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 5);
  Release("speed-btn");
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 5);
}

TEST_F(PlayRoomUITest, MutingSilencesEveryEffectAtOnceAndSurvivesARestart) {
  Open();
  // The volumes are noted before the first mute and compared at the end. The sound choice works as
  // a factor on each source's own volume: "pop-sound" goes from 0.8 to 0 and back to 0.8, not to
  // 1.
  const std::map<std::string, float> authored = SfxVolumes();
  ASSERT_GE(authored.size(), 3u);
  ASSERT_EQ(authored.at("pop-sound"), 0.8f) << "sources keep their own volumes";

  Tap("audio-btn");
  for (const auto& [name, volume] : SfxVolumes()) EXPECT_EQ(volume, 0) << name;
  EXPECT_EQ(AudioImage(), "muteButton(Clone)");
  EXPECT_EQ(GameDataManager::LoadData(*engine_).sfxVolume, 0);
  EXPECT_FALSE(engine_->log().Contains("Could not apply volume to: "));

  // A fresh start of the game reads the choice back.
  SceneValues::RestoreStartValues();
  SceneValues::selectedLevelID = "a002";
  engine_->LoadSceneNow("LevelRoom");
  Frames(2);
  EXPECT_EQ(SceneValues::sfxVolume, 0);
  for (const auto& [name, volume] : SfxVolumes()) EXPECT_EQ(volume, 0) << name;
  EXPECT_EQ(AudioImage(), "muteButton(Clone)");

  Tap("audio-btn");
  for (const auto& [name, volume] : SfxVolumes()) EXPECT_EQ(volume, authored.at(name)) << name;
  EXPECT_EQ(AudioImage(), "volumeButton(Clone)");
  EXPECT_EQ(GameDataManager::LoadData(*engine_).sfxVolume, 1);
}

TEST_F(PlayRoomUITest, AnEffectWithoutAutosetVolumeIsReportedAndSkipped) {
  Open();
  engine::GameObject& stray = engine_->scene().CreateObject("stray-sound");
  stray.SetTag("SFX");
  // The source has no AutosetVolume, so its own volume cannot be scaled. It must stay at 0.6, with
  // one line in the log, and must not stop the loop over the others.
  stray.AddComponent<engine::AudioSource>().volume = 0.6f;
  Frames(1);
  Tap("audio-btn");
  EXPECT_EQ(engine_->log().Count("Could not apply volume to: stray-sound"), 1);
  EXPECT_EQ(stray.GetComponent<engine::AudioSource>()->volume, 0.6f);
  EXPECT_EQ(Named("pop-sound").GetComponent<engine::AudioSource>()->volume, 0)
      << "the other sources are still muted";
}

TEST_F(PlayRoomUITest, AnUntaggedSourceStartsSilentAndIgnoresTheSoundButton) {
  Open();
  engine::GameObject& music = engine_->scene().CreateObject("music");
  music.AddComponent<engine::AudioSource>().volume = 0.7f;
  // AutosetVolume silences the source when it starts. The button reaches only objects tagged
  // "SFX", so neither the mute nor the unmute that follows brings the 0.7 back.
  music.AddComponent<AutosetVolume>();
  Frames(1);
  auto volume = [&] { return music.GetComponent<engine::AudioSource>()->volume; };
  EXPECT_EQ(volume(), 0);
  Tap("audio-btn");
  Tap("audio-btn");
  EXPECT_EQ(volume(), 0);
}

}  // namespace
}  // namespace brickfall
